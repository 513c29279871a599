// Terminal mode: lines typed by hand go to the devices unchanged and every
// answer is printed; nothing is polled while it is shown.
#include <array>

#include "input/terminal_line.h"
#include "input/terminal_selection.h"
#include "pages/page_opening.h"
#include "pages/page_table.h"
#include "pages/read_only.h"
#include "pages/terminal_mode_title.h"
#include "route/terminal_answer.h"
#include "run/device_line.h"
#include "run/layer_contexts.h"
#include "run/session.h"
#include "screens/terminal_screen.h"

namespace tarvok::pages {
namespace {

namespace scan = platform::scan;
using screens::page_id;

// ASCII control codes, compared with key.code only after extended keys have been dealt with, since
// those carry scan codes instead.
constexpr int backspace = 8;
constexpr int tab = 9;
constexpr int enter = 13;
constexpr int escape = 27;

void open(run::session& m) {
  m.screen().clear_screen();
  const setup::user_setup& setup = m.config.setup;
  screens::show_terminal_screen(m.screen(), m.colours, terminal_mode_title.of(m.redundant()), setup.user_br,
                                setup.user_ps);
  // The page starts with neither selection active, so keys typed first go to the terminal line and
  // not to a panel list left open earlier.
  m.terminal.terminal_ptr = 0;
  m.terminal.baud_select_active = false;
  m.terminal.parity_select_active = false;
}

// A baud-rate or parity answer may just have changed the settings: what
// follows it is received under the new ones.
bool follows_line(const run::session&) { return true; }

void print_answer(run::session& m) {
  const link::pc_line line = run::pc_line_of(m);
  route::print_terminal_answer({m.screen(), m.terminal, line});
}

void select_baud_rate(run::session& m, int) {
  // The refusal comes before the selection starts, so a read-only run never enters the state in
  // which keys() accepts nothing but Enter and the arrows.
  if (refused_as_read_only(m, no_line_changes)) return;
  input::start_selection(run::terminal_parts(m).context(), input::panel_list::baud_rate);
}
void select_parity(run::session& m, int) {
  if (refused_as_read_only(m, no_line_changes)) return;
  input::start_selection(run::terminal_parts(m).context(), input::panel_list::parity);
}

// The cursor sits on the panel during a selection: nothing is typed there.
void send_macro(run::session& m, int code) {
  // The selection is tested first, so a macro key pressed during one is dropped without the
  // read-only notice.
  if (m.terminal.selecting() || refused_as_read_only(m, no_macros)) return;
  // The scan codes run from Alt-1 up to Alt-9 and then Alt-0: Alt-3 gives 2 + 1 = 3, while Alt-0
  // would give 10 and is therefore set to 0 by hand.
  const int digit = code == scan::alt_0 ? 0 : code - scan::alt_1 + 1;
  input::send_key_macro(run::terminal_parts(m).context(), m.key_macro_table, digit);
}

void open_key_definitions(run::session& m, int) { open_page(m, page_id::key_definitions); }

// Each row gives the first and last code it covers; the last row takes all ten digit keys, and
// send_macro works out the digit from the code.
constexpr std::array key_rows{
    run::key_binding{scan::alt_p, scan::alt_p, {}, select_parity},
    run::key_binding{scan::alt_b, scan::alt_b, {}, select_baud_rate},
    run::key_binding{scan::alt_k, scan::alt_k, {.idle_only = true}, open_key_definitions},
    run::key_binding{scan::alt_1, scan::alt_0, {}, send_macro},
};

bool keys(run::session& m, platform::dos_key key) {
  const run::terminal_parts parts(m);
  const input::terminal_context& c = parts.context();
  // Extended keys end here, so their scan codes are not mistaken for characters by the switch
  // below.
  if (key.extended) {
    if (key.code == scan::up) input::move_selection(c, -1);
    if (key.code == scan::down) input::move_selection(c, +1);
    return true;
  }
  // Must come before the read-only test and the typing: until Enter finishes the selection, other
  // plain keys are swallowed and do not reach the line.
  if (m.terminal.selecting()) {
    if (key.code == enter) input::finish_selection(c);
    return true;
  }
  // Tab and Escape do nothing in the switch below, so they are let past without a notice;
  // Backspace and Enter are refused along with the printable characters.
  if (key.code != tab && key.code != escape && refused_as_read_only(m, no_terminal_lines)) return true;
  switch (key.code) {
    case backspace: input::erase_terminal_typing(c); break;
    case enter: input::terminal_send(c); break;
    case tab:
    case escape: break;
    default: input::type_terminal_character(c, static_cast<char>(key.code)); break;
  }
  return true;
}

constexpr run::page_description page{
    .id = page_id::terminal,
    .title = terminal_mode_title,
    .open = open,
    .follows_line = follows_line,
    .take_all_answers = print_answer,
    .owns_line = true,
    .message_frame = screens::redraw_terminal_frame,
    .key_rows = key_rows,
    .keys = keys,
};

}  // namespace

const run::page_description& terminal_page() { return page; }

}  // namespace tarvok::pages
