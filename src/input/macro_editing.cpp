/*
 * Edits one macro at a time in `terminal_line`, a copy of its table entry. Enter writes the copy
 * back to the table through `store_macro`, and the file changes only in `save_macros`, so moving
 * to another row before Enter loses the edit. Within a row `terminal_ptr` is `edit_column` less 1
 * and `cursor_col` is `macro_col` plus `terminal_ptr`; whatever moves one of them has to move all
 * three.
 */
#include "input/macro_editing.h"

#include <string>

#include "input/key_macro_file.h"
#include "input/terminal_line.h"
#include "screens/key_definitions_screen.h"
#include "screens/text_drawing.h"
#include "screens/field_drawing.h"

namespace tarvok::input {
namespace {

using screens::first_macro_row;
using screens::last_macro_row;
using screens::macro_col;

// One place behind the last character: 19 characters fill columns 1 to 19, and at 20 typing is
// refused.
constexpr int last_edit_column = static_cast<int>(setup::macro_length) + 1;

// `row` has to lie between `first_macro_row` and `last_macro_row`, as it is turned into an index
// unchecked.
std::string& macro_at_row(const macro_context& c, int row) {
  return c.macros[static_cast<std::size_t>(row - first_macro_row)];
}

void place_cursor(const macro_context& c) { c.screen.set_text_position(c.terminal.cursor_row, c.terminal.cursor_col); }

// The selected macro from its first character.
void select_macro_row(const macro_context& c, int row) {
  input::terminal_state& t = c.terminal;
  t.cursor_row = row;
  t.cursor_col = macro_col;
  c.edit.edit_column = 1;
  t.terminal_line = macro_at_row(c, row);
  t.terminal_ptr = 0;
  place_cursor(c);
}

// Draws from the table rather than `terminal_line`, which is what removes an unstored edit. It has
// to run before `cursor_row` moves on.
void leave_macro_row(const macro_context& c) {
  screens::draw_macro_row(c.screen, c.terminal.cursor_row, macro_at_row(c, c.terminal.cursor_row));
}

void move_in_macro(const macro_context& c, int step) {
  c.edit.edit_column += step;
  c.terminal.cursor_col += step;
  // Worked out as int so that a step of -1 subtracts; callers check the column first, so the
  // result does not fall below 0.
  c.terminal.terminal_ptr = static_cast<std::size_t>(static_cast<int>(c.terminal.terminal_ptr) + step);
  place_cursor(c);
}

}  // namespace

void open_key_definitions(const macro_context& c) {
  screens::clear_page(c.screen);
  screens::show_key_definitions(c.screen, c.colours, c.title, c.macros);
  select_macro_row(c, first_macro_row);
}

void select_previous_macro(const macro_context& c) {
  leave_macro_row(c);
  const int row = c.terminal.cursor_row;
  select_macro_row(c, row <= first_macro_row ? last_macro_row : row - 1);
}

void select_next_macro(const macro_context& c) {
  leave_macro_row(c);
  const int row = c.terminal.cursor_row;
  select_macro_row(c, row >= last_macro_row ? first_macro_row : row + 1);
}

void macro_cursor_left(const macro_context& c) {
  if (c.edit.edit_column > 1) move_in_macro(c, -1);
}

void macro_cursor_right(const macro_context& c) {
  if (c.edit.edit_column < last_edit_column) move_in_macro(c, +1);
}

void macro_backspace(const macro_context& c) {
  if (c.edit.edit_column <= 1) return;
  move_in_macro(c, -1);
  screens::echo_at_cursor(c.screen, " ");
  place_cursor(c);
  std::string& line = c.terminal.terminal_line;
  // Text behind the cursor goes too: "ABCD" at column 3 becomes "A". A cursor beyond the text's
  // end cuts nothing.
  if (line.size() > c.terminal.terminal_ptr) line.resize(c.terminal.terminal_ptr);
}

// Typing inside a macro ends it there: "ABCD" with x typed at column 2 becomes "AX". Line ends are
// refused because a macro's text in the file stops at one.
void type_macro_character(const macro_context& c, char key) {
  if (c.edit.edit_column >= last_edit_column || key == '\r' || key == '\n') return;
  key = typed_key(key);
  screens::echo_at_cursor(c.screen, std::string_view(&key, 1));
  input::terminal_state& t = c.terminal;
  // Typed after moving right past the text's end: the gap reads as a blank,
  // where Enter cuts the macro.
  t.terminal_line.resize(t.terminal_ptr, ' ');
  t.terminal_line.push_back(key);
  ++t.terminal_ptr;
  ++c.edit.edit_column;
  ++t.cursor_col;
}

void store_macro(const macro_context& c) {
  std::string& line = c.terminal.terminal_line;
  // A blank in first place leaves an empty macro.
  line = line.substr(0, line.find(' '));
  if (line.size() > setup::macro_length) return;
  macro_at_row(c, c.terminal.cursor_row) = line;
  screens::erase_changes_saved(c.screen);
  // The row shows what is stored, not what was left of the old text.
  leave_macro_row(c);
  select_macro_row(c, c.terminal.cursor_row);
}

std::optional<std::string> save_macros(const macro_context& c) {
  // On an error the message is not shown, but the table keeps the new macros.
  if (auto error = save_key_macros(c.file, c.macros, c.replace)) return error;
  screens::show_changes_saved(c.screen);
  return std::nullopt;
}

std::optional<std::string> clear_all_macros(const macro_context& c) {
  c.macros.fill("none");
  if (auto error = save_macros(c)) return error;
  open_key_definitions(c);
  return std::nullopt;
}

}  // namespace tarvok::input
