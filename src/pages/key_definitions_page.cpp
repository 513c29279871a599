// The key definitions screen: the ten macros of terminal mode, edited and
// saved to tarvok.key; nothing is polled while it is shown.
#include <array>

#include "input/macro_editing.h"
#include "pages/page_table.h"
#include "pages/read_only.h"
#include "run/page_parts.h"
#include "pages/terminal_mode_title.h"
#include "platform/terminal/keyboard.h"
#include "screens/key_definitions_screen.h"

namespace tarvok::pages {
namespace {

namespace scan = platform::scan;
namespace key = platform::key;

void open(const run::page_parts& p) { input::open_key_definitions(p.macros); }

// tarvok.key that cannot be written ends the program, as at start-up.
void end_on_failure(const run::page_parts& p, const std::optional<std::string>& error) {
  if (error) p.end.fatal(*error);
}

// A wall display writes no file of the operator's: neither a save nor the clear, which saves.
void save(const run::page_parts& p, int) {
  if (refused_as_read_only(p, no_macro_saving)) return;
  end_on_failure(p, input::save_macros(p.macros));
}
void clear_all(const run::page_parts& p, int) {
  if (refused_as_read_only(p, no_macro_saving)) return;
  end_on_failure(p, input::clear_all_macros(p.macros));
}

// These rows are searched before the page's keys handler is called, so Alt-S and Alt-C do not
// arrive there as unknown extended keys.
constexpr std::array key_rows{
    run::key_binding{scan::alt_s, scan::alt_s, {}, save},
    run::key_binding{scan::alt_c, scan::alt_c, {}, clear_all},
};

bool keys(const run::page_parts& p, platform::dos_key key) {
  const input::macro_context& c = p.macros;
  if (key.extended) {
    switch (key.code) {
      case scan::up: input::select_previous_macro(c); break;
      case scan::down: input::select_next_macro(c); break;
      case scan::left: input::macro_cursor_left(c); break;
      case scan::right: input::macro_cursor_right(c); break;
      default: break;
    }
    return true;
  }
  switch (key.code) {
    case key::backspace_code: input::macro_backspace(c); break;
    case key::enter_code: input::store_macro(c); break;
    case key::tab_code:
    case key::escape_code: break;
    default: input::type_macro_character(c, static_cast<char>(key.code)); break;
  }
  return true;
}

// There is no program, cycle or senders here: macros are edited through the input layer's own
// functions, not as device fields.
constexpr run::page_description page{
    .id = screens::page_id::key_definitions,
    .title = terminal_mode_title,
    .open = open,
    .message_frame = screens::redraw_key_definitions_frame,
    .key_rows = key_rows,
    .keys = keys,
};

}  // namespace

const run::page_description& key_definitions_page() { return page; }

}  // namespace tarvok::pages
