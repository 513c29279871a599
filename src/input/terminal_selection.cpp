/*
 * A selection borrows the terminal's cursor and window: `start_selection` saves the cursor and
 * enters the panel, `move_selection` shifts the mark, and `finish_selection` gives both back and
 * sends the choice as a typed line. Until then the choice exists only as `cursor_row` and the mark
 * on the screen; the configuration is unchanged. The two select flags tell which list is in use.
 */
#include "input/terminal_selection.h"

#include <span>
#include <string>

#include "input/terminal_line.h"
#include "screens/page_frame.h"
#include "screens/terminal_screen.h"

namespace tarvok::input {
namespace {

using screens::panel_choice;

// Baud rate first: it wins when both selections are set.
std::span<const panel_choice> selected_list(const input::terminal_state& t) {
  return t.baud_select_active ? screens::baud_choices() : screens::parity_choices();
}

}  // namespace

void start_selection(const terminal_context& c, panel_list list) {
  input::terminal_state& t = c.terminal;
  if (t.selecting()) return;  // the terminal cursor is already kept; a second one would lose it
  platform::Screen& screen = c.screen;
  t.saved_text_position = screen.text_position();
  screens::use_window(screen, screens::panel_window);
  c.edit.edit_active = true;
  const bool baud = list == panel_list::baud_rate;
  (baud ? t.baud_select_active : t.parity_select_active) = true;
  // Read only after the flag is set, since `selected_list` picks the list by it.
  const std::span<const panel_choice> choices = selected_list(t);
  const panel_choice* mark = screens::choice_of_index(choices, baud ? c.config.setup.user_br : c.config.setup.user_ps);
  // A configured index that is not in the list starts the cursor on the first row.
  t.cursor_row = mark != nullptr ? mark->row : choices.front().row;
  t.cursor_col = baud ? screens::baud_mark_col : screens::parity_mark_col;
  screen.set_text_position(t.cursor_row, t.cursor_col);
}

void move_selection(const terminal_context& c, int step) {
  input::terminal_state& t = c.terminal;
  if (!t.selecting()) return;
  const std::span<const panel_choice> choices = selected_list(t);
  platform::Screen& screen = c.screen;
  screens::write_at(screen, t.cursor_row, t.cursor_col, " ");
  t.cursor_row = step < 0 ? screens::choice_row_above(choices, t.cursor_row)
                          : screens::choice_row_below(choices, t.cursor_row);
  screens::write_at(screen, t.cursor_row, t.cursor_col, "X");
  screen.set_text_position(t.cursor_row, t.cursor_col);
}

std::optional<std::string> finish_selection(const terminal_context& c, setup::configuration& config) {
  input::terminal_state& t = c.terminal;
  if (!t.selecting()) return std::nullopt;
  // Kept in a local because the flags are cleared before the line is built.
  const bool baud = t.baud_select_active;
  const std::span<const panel_choice> choices = selected_list(t);
  const panel_choice* choice = screens::choice_at_row(choices, t.cursor_row);
  platform::Screen& screen = c.screen;
  if (baud) {
    // The port keeps its rate until the device accepts the new one, and the
    // panel shows the port's rate meanwhile.
    screens::clear_baud_marks(screen);
    screens::draw_baud_mark(screen, c.config.setup.user_br);
  } else if (choice != nullptr) {
    config.setup.user_ps = choice->index;
  }
  // The window comes first, as the saved position was taken in the terminal window.
  screens::use_window(screen, screens::terminal_window);
  screen.set_text_position(t.saved_text_position.row, t.saved_text_position.col);
  t.baud_select_active = false;
  t.parity_select_active = false;
  c.edit.edit_active = false;
  // Tested only after the clean-up, so a mark on no choice still ends the selection.
  if (choice == nullptr) return std::nullopt;
  // With address 5 and the choice text "9600", the baud line is "<5/BR_9600"; `terminal_send` adds
  // the carriage return.
  const std::string line =
      "<" + std::to_string(c.config.setup.user_addr) + (baud ? "/BR_" : "/PS_") + std::string(choice->text);
  // Erases and echoes at the text cursor, so the terminal window and its cursor have to be back by
  // now.
  replace_typed_line(c, line);
  return terminal_send(c);
}

}  // namespace tarvok::input
