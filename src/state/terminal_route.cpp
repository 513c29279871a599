#include "state/terminal_route.h"

#include <string>

#include "run/exchange.h"
#include "run/monitor.h"
#include "screens/terminal_screen.h"
#include "state/line_setting_answers.h"

namespace tarvok::state {
namespace {

constexpr int parity_codes[] = {platform::parity_even, platform::parity_odd, platform::parity_none};

void follow_baud_answer(run::monitor& m, const baud_setting& setting) {
  m.config.setup.user_br = setting.user_br;
  // The rate the port runs at, never a refusal's text: every later change of
  // the line settings starts from it.
  m.config.baud_text = std::to_string(setting.rate);
  m.serial_port->set_baud(setting.rate);
}

void follow_parity_answer(run::monitor& m, int user_ps) {
  m.config.setup.user_ps = user_ps;
  run::apply_line_parameters(m);
  m.serial_port->set_parity(parity_codes[user_ps]);
}

// A mark the operator is moving follows the list's new mark.
void keep_selection_on_mark(run::monitor& m, bool baud_list) {
  run::terminal_state& t = m.terminal;
  if (baud_list ? !t.baud_select_active : !t.parity_select_active) return;
  const auto choices = baud_list ? screens::baud_choices() : screens::parity_choices();
  const auto* mark = screens::choice_of_index(choices, baud_list ? m.config.setup.user_br : m.config.setup.user_ps);
  if (mark != nullptr) t.cursor_row = mark->row;
  m.screen().set_text_position(t.cursor_row, t.cursor_col);
}

void follow_line_settings(run::monitor& m, const std::string& answer) {
  platform::Screen& screen = m.screen();
  if (answer.find("BR_") != std::string::npos) {
    if (const auto setting = baud_of_answer(answer)) follow_baud_answer(m, *setting);
    screens::move_baud_mark(screen, m.config.setup.user_br);
    keep_selection_on_mark(m, true);
  } else if (answer.find("PS_") != std::string::npos) {
    if (const auto parity = parity_of_answer(answer)) follow_parity_answer(m, *parity);
    screens::move_parity_mark(screen, m.config.setup.user_ps);
    keep_selection_on_mark(m, false);
  }
}

// During a selection the cursor is on the panel's mark: the answer goes to
// the terminal cursor kept for it, and the cursor returns to the mark.
void print_from_terminal_cursor(run::monitor& m, const std::string& answer) {
  platform::Screen& screen = m.screen();
  run::terminal_state& t = m.terminal;
  if (!t.selecting()) {
    screens::print_terminal_text(screen, answer);
    return;
  }
  screens::use_window(screen, screens::terminal_window);
  screen.set_text_position(t.saved_text_position.row, t.saved_text_position.col);
  screens::print_terminal_text(screen, answer);
  t.saved_text_position = screen.text_position();
  screens::use_window(screen, screens::panel_window);
  screen.set_text_position(t.cursor_row, t.cursor_col);
}

}  // namespace

void print_terminal_answer(run::monitor& m) {
  std::string answer(m.link.response_buffer.view());
  m.link.response_buffer.clear();
  if (!answer.empty() && answer.find('>') == std::string::npos) answer[0] = '>';
  follow_line_settings(m, answer);
  print_from_terminal_cursor(m, answer);
}

}  // namespace tarvok::state
