// The key definitions screen: the ten macros of terminal mode, edited and
// saved to tarvok.key; nothing is polled while it is shown.
#include <array>

#include "input/macro_editing.h"
#include "pages/page_table.h"
#include "pages/read_only.h"
#include "pages/terminal_mode_title.h"
#include "run/layer_contexts.h"
#include "run/program_exit.h"
#include "run/session.h"
#include "screens/key_definitions_screen.h"

namespace tarvok::pages {
namespace {

namespace scan = platform::scan;

constexpr int backspace = 8;
constexpr int tab = 9;
constexpr int enter = 13;
constexpr int escape = 27;

void open(run::session& m) { input::open_key_definitions(run::macro_parts(m).context()); }

// tarvok.key that cannot be written ends the program, as at start-up.
void end_on_failure(run::session& m, const std::optional<std::string>& error) {
  if (error) run::fatal_error(m, *error);
}

// A wall display writes no file of the operator's: neither a save nor the clear, which saves.
void save(run::session& m, int) {
  if (refused_as_read_only(m, no_macro_saving)) return;
  end_on_failure(m, input::save_macros(run::macro_parts(m).context()));
}
void clear_all(run::session& m, int) {
  if (refused_as_read_only(m, no_macro_saving)) return;
  end_on_failure(m, input::clear_all_macros(run::macro_parts(m).context()));
}

constexpr std::array key_rows{
    run::key_binding{scan::alt_s, scan::alt_s, {}, save},
    run::key_binding{scan::alt_c, scan::alt_c, {}, clear_all},
};

bool keys(run::session& m, platform::dos_key key) {
  const run::macro_parts parts(m);
  const input::macro_context& c = parts.context();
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
    case backspace: input::macro_backspace(c); break;
    case enter: input::store_macro(c); break;
    case tab:
    case escape: break;
    default: input::type_macro_character(c, static_cast<char>(key.code)); break;
  }
  return true;
}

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
