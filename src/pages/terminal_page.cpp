// Terminal mode: lines typed by hand go to the devices unchanged and every
// answer is printed; nothing is polled while it is shown.
#include <array>

#include "input/terminal_line.h"
#include "input/terminal_selection.h"
#include "pages/page_table.h"
#include "run/page_parts.h"
#include "pages/read_only.h"
#include "pages/terminal_answers.h"
#include "pages/terminal_mode_title.h"
#include "platform/terminal/keyboard.h"
#include "screens/terminal_screen.h"
#include "screens/text_drawing.h"

namespace tarvok::pages {
namespace {

namespace scan = platform::scan;
namespace key = platform::key;
using screens::page_id;

// Draws the screen with the marks at the configured rate and parity, then resets terminal_ptr and
// both selection flags so that nothing carries over from an earlier showing.
void open(const run::page_parts& p) {
  const input::terminal_context& t = p.terminal;
  screens::clear_page(t.screen);
  screens::show_terminal_screen(t.screen, p.colours, p.title, p.config.setup.user_br, p.config.setup.user_ps);
  t.terminal.terminal_ptr = 0;
  t.terminal.baud_select_active = false;
  t.terminal.parity_select_active = false;
}

void send(const run::page_parts& p, const std::optional<std::string>& line, commands::line_kind kind) {
  // A missing line means there is nothing to send and passes without a word; the notice appears
  // only when the desk turns a line down, and gives its reason.
  if (!line || p.desk.send_terminal_line(*line, page_id::terminal, p.from, kind)) return;
  screens::show_operator_notice(p.notices, "Nothing sent: " + p.desk.failure());
}

void select_baud_rate(const run::page_parts& p, int) {
  // Refused before the selection starts, so a read-only run never puts the cursor on the panel.
  if (refused_as_read_only(p, no_line_changes)) return;
  input::start_selection(p.terminal, input::panel_list::baud_rate);
}
void select_parity(const run::page_parts& p, int) {
  if (refused_as_read_only(p, no_line_changes)) return;
  input::start_selection(p.terminal, input::panel_list::parity);
}

// The cursor sits on the panel during a selection: nothing is typed there.
void send_macro(const run::page_parts& p, int code) {
  // The selection test comes first, so a macro key pressed during a selection is dropped without
  // the read-only notice.
  if (p.terminal.terminal.selecting() || refused_as_read_only(p, no_macros)) return;
  // Alt+0 ends the scan code range: alt_1 gives 1, the next code 2, and alt_0 would give 10, so it
  // is mapped to 0 by itself.
  const int digit = code == scan::alt_0 ? 0 : code - scan::alt_1 + 1;
  send(p, input::send_key_macro(p.terminal, p.key_macros, digit), commands::line_kind::macro);
}

void open_key_definitions(const run::page_parts& p, int) { p.pages.open(page_id::key_definitions); }

// The macro row covers a range of scan codes, the others a single one. The idle condition keeps
// Alt+K from leaving the page in the middle of a selection.
constexpr std::array key_rows{
    run::key_binding{scan::alt_p, scan::alt_p, {}, select_parity},
    run::key_binding{scan::alt_b, scan::alt_b, {}, select_baud_rate},
    run::key_binding{scan::alt_k, scan::alt_k, {.idle_only = true}, open_key_definitions},
    run::key_binding{scan::alt_1, scan::alt_0, {}, send_macro},
};

// Receives the keys that no binding row has claimed. Extended keys end in the first branch even
// when they do nothing, so a scan code is never typed as a character.
bool keys(const run::page_parts& p, platform::dos_key pressed) {
  const input::terminal_context& c = p.terminal;
  if (pressed.extended) {
    if (pressed.code == scan::up) input::move_selection(c, -1);
    if (pressed.code == scan::down) input::move_selection(c, +1);
    return true;
  }
  if (c.terminal.selecting()) {
    if (pressed.code == key::enter_code) {
      // Read in a statement of its own because C++ does not fix the order in which arguments are
      // evaluated; the flag has to be seen before finish_selection runs.
      const auto kind = c.terminal.baud_select_active ? commands::line_kind::baud_rate : commands::line_kind::parity;
      send(p, input::finish_selection(c, p.config), kind);
    }
    // Until Enter is pressed, other plain keys are swallowed, so none of them reaches the typed
    // line.
    return true;
  }
  // Tab and Escape do nothing here, so they raise no notice; every other key, Backspace included,
  // is refused before the typed line changes.
  if (pressed.code != key::tab_code && pressed.code != key::escape_code && refused_as_read_only(p, no_terminal_lines)) return true;
  switch (pressed.code) {
    case key::backspace_code: input::erase_terminal_typing(c); break;
    case key::enter_code: send(p, input::terminal_send(c), commands::line_kind::typed); break;
    case key::tab_code:
    case key::escape_code: break;
    default: input::type_terminal_character(c, static_cast<char>(pressed.code)); break;
  }
  return true;
}

constexpr run::page_description page{
    .id = page_id::terminal,
    .title = terminal_mode_title,
    .open = open,
    // A baud-rate or parity answer may just have changed the settings: what
    // follows it is received under the new ones.
    .follows_line = true,
    .print_answer = print_terminal_answer,
    .owns_line = true,
    .message_frame = screens::redraw_terminal_frame,
    .key_rows = key_rows,
    .keys = keys,
};

}  // namespace

const run::page_description& terminal_page() { return page; }

}  // namespace tarvok::pages
