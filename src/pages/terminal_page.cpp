// Terminal mode: lines typed by hand go to the devices unchanged and every
// answer is printed; nothing is polled while it is shown.
#include "input/terminal_keys.h"
#include "pages/page_table.h"
#include "run/monitor.h"
#include "screens/terminal_screen.h"
#include "state/terminal_route.h"

namespace tarvok::pages {
namespace {

void open(run::monitor& m) {
  m.screen().clear_screen();
  const setup::user_setup& setup = m.config.setup;
  screens::show_terminal_screen(m.screen(), m.colours, m.redundant(), setup.user_br, setup.user_ps);
  m.pos.current_screen = run::page_id::terminal;
  m.terminal.terminal_ptr = 0;
  m.terminal.baud_select_active = false;
  m.terminal.parity_select_active = false;
}

// A baud-rate or parity answer may just have changed the settings: what
// follows it is received under the new ones.
bool follows_line(const run::monitor&) { return true; }

constexpr run::page_description page{
    .id = run::page_id::terminal,
    .open = open,
    .follows_line = follows_line,
    .take_all_answers = state::print_terminal_answer,
    .keys = input::terminal_keys,
};

}  // namespace

const run::page_description& terminal_page() { return page; }

}  // namespace tarvok::pages
