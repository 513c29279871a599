#include "route/terminal_answer.h"

#include <string>

#include "screens/terminal_screen.h"
#include "state/line_setting_answers.h"

namespace tarvok::route {
namespace {

constexpr int parity_codes[] = {platform::parity_even, platform::parity_odd, platform::parity_none};

// The rate the port runs at, never a refusal's text: every later change of
// the line settings starts from it.
void follow_baud_answer(const terminal_answer_road& road, const state::baud_setting& setting) {
  link::follow_rate(road.line, setting.user_br);
}

void follow_parity_answer(const terminal_answer_road& road, int user_ps) {
  link::follow_parity(road.line, user_ps);
  road.line.port.set_parity(parity_codes[user_ps]);
}

// A mark the operator is moving follows the list's new mark.
void keep_selection_on_mark(const terminal_answer_road& road, bool baud_list) {
  input::terminal_state& t = road.terminal;
  const setup::user_setup& setup = road.line.config.setup;
  if (baud_list ? !t.baud_select_active : !t.parity_select_active) return;
  const auto choices = baud_list ? screens::baud_choices() : screens::parity_choices();
  const auto* mark = screens::choice_of_index(choices, baud_list ? setup.user_br : setup.user_ps);
  if (mark != nullptr) t.cursor_row = mark->row;
  road.screen.set_text_position(t.cursor_row, t.cursor_col);
}

void follow_line_settings(const terminal_answer_road& road, const std::string& answer) {
  platform::Screen& screen = road.screen;
  const setup::user_setup& setup = road.line.config.setup;
  if (answer.find("BR_") != std::string::npos) {
    if (const auto setting = state::baud_of_answer(answer)) follow_baud_answer(road, *setting);
    screens::move_baud_mark(screen, setup.user_br);
    keep_selection_on_mark(road, true);
  } else if (answer.find("PS_") != std::string::npos) {
    if (const auto parity = state::parity_of_answer(answer)) follow_parity_answer(road, *parity);
    screens::move_parity_mark(screen, setup.user_ps);
    keep_selection_on_mark(road, false);
  }
}

// During a selection the cursor is on the panel's mark: the answer goes to
// the terminal cursor kept for it, and the cursor returns to the mark.
void print_from_terminal_cursor(const terminal_answer_road& road, const std::string& answer) {
  platform::Screen& screen = road.screen;
  input::terminal_state& t = road.terminal;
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

void print_terminal_answer(const terminal_answer_road& road) {
  link::link_state& link = road.line.link;
  std::string answer(link.response_buffer.view());
  link.response_buffer.clear();
  if (!answer.empty() && answer.find('>') == std::string::npos) answer[0] = '>';
  follow_line_settings(road, answer);
  print_from_terminal_cursor(road, answer);
}

}  // namespace tarvok::route
