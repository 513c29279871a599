#include "pages/terminal_answers.h"

#include "screens/terminal_screen.h"

namespace tarvok::pages {
namespace {

// A mark the operator is moving follows the list's new mark.
void keep_selection_on_mark(const run::page_parts& p, bool baud_list) {
  input::terminal_state& t = p.terminal.terminal;
  const setup::user_setup& setup = p.config.setup;
  if (baud_list ? !t.baud_select_active : !t.parity_select_active) return;
  const auto choices = baud_list ? screens::baud_choices() : screens::parity_choices();
  const auto* mark = screens::choice_of_index(choices, baud_list ? setup.user_br : setup.user_ps);
  if (mark != nullptr) t.cursor_row = mark->row;
  p.terminal.screen.set_text_position(t.cursor_row, t.cursor_col);
}

void move_marks(const run::page_parts& p, const route::terminal_answer& a) {
  platform::Screen& screen = p.terminal.screen;
  if (a.rate_answer) {
    screens::move_baud_mark(screen, p.config.setup.user_br);
    keep_selection_on_mark(p, true);
  } else if (a.parity_answer) {
    screens::move_parity_mark(screen, p.config.setup.user_ps);
    keep_selection_on_mark(p, false);
  }
}

// During a selection the cursor is on the panel's mark: the answer goes to
// the terminal cursor kept for it, and the cursor returns to the mark.
void print_from_terminal_cursor(const run::page_parts& p, const std::string& answer) {
  platform::Screen& screen = p.terminal.screen;
  input::terminal_state& t = p.terminal.terminal;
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

void print_terminal_answer(const run::page_parts& p, const route::terminal_answer& answer) {
  move_marks(p, answer);
  print_from_terminal_cursor(p, answer.text);
}

}  // namespace tarvok::pages
