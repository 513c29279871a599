#include "input/macro_editing.h"

#include <string>

#include "input/key_macro_file.h"
#include "input/terminal_line.h"
#include "run/monitor.h"
#include "screens/key_definitions_screen.h"
#include "shell/program_exit.h"

namespace tarvok::input {
namespace {

using screens::first_macro_row;
using screens::last_macro_row;
using screens::macro_col;

constexpr int last_edit_column = static_cast<int>(run::macro_length) + 1;

std::string& macro_at_row(run::monitor& m, int row) {
  return m.key_macro_table[static_cast<std::size_t>(row - first_macro_row)];
}

void place_cursor(run::monitor& m) { m.screen().set_text_position(m.terminal.cursor_row, m.terminal.cursor_col); }

// The selected macro from its first character.
void select_macro_row(run::monitor& m, int row) {
  run::terminal_state& t = m.terminal;
  t.cursor_row = row;
  t.cursor_col = macro_col;
  m.edit.edit_column = 1;
  t.terminal_line = macro_at_row(m, row);
  t.terminal_ptr = 0;
  place_cursor(m);
}

void leave_macro_row(run::monitor& m) {
  screens::draw_macro_row(m.screen(), m.terminal.cursor_row, macro_at_row(m, m.terminal.cursor_row));
}

void move_in_macro(run::monitor& m, int step) {
  m.edit.edit_column += step;
  m.terminal.cursor_col += step;
  m.terminal.terminal_ptr = static_cast<std::size_t>(static_cast<int>(m.terminal.terminal_ptr) + step);
  place_cursor(m);
}

}  // namespace

void open_key_definitions(run::monitor& m) {
  m.screen().clear_screen();
  screens::show_key_definitions(m.screen(), m.colours, m.redundant(), m.key_macro_table);
  select_macro_row(m, first_macro_row);
  m.pos.current_screen = run::page_id::key_definitions;
}

void select_previous_macro(run::monitor& m) {
  leave_macro_row(m);
  const int row = m.terminal.cursor_row;
  select_macro_row(m, row <= first_macro_row ? last_macro_row : row - 1);
}

void select_next_macro(run::monitor& m) {
  leave_macro_row(m);
  const int row = m.terminal.cursor_row;
  select_macro_row(m, row >= last_macro_row ? first_macro_row : row + 1);
}

void macro_cursor_left(run::monitor& m) {
  if (m.edit.edit_column > 1) move_in_macro(m, -1);
}

void macro_cursor_right(run::monitor& m) {
  if (m.edit.edit_column < last_edit_column) move_in_macro(m, +1);
}

void macro_backspace(run::monitor& m) {
  if (m.edit.edit_column <= 1) return;
  move_in_macro(m, -1);
  m.screen().out_text(" ");
  place_cursor(m);
  std::string& line = m.terminal.terminal_line;
  if (line.size() > m.terminal.terminal_ptr) line.resize(m.terminal.terminal_ptr);
}

void type_macro_character(run::monitor& m, char key) {
  if (m.edit.edit_column >= last_edit_column || key == '\r' || key == '\n') return;
  key = typed_key(key);
  m.screen().out_text(std::string_view(&key, 1));
  run::terminal_state& t = m.terminal;
  // Typed after moving right past the text's end: the gap reads as a blank,
  // where Enter cuts the macro.
  t.terminal_line.resize(t.terminal_ptr, ' ');
  t.terminal_line.push_back(key);
  ++t.terminal_ptr;
  ++m.edit.edit_column;
  ++t.cursor_col;
}

void store_macro(run::monitor& m) {
  std::string& line = m.terminal.terminal_line;
  line = line.substr(0, line.find(' '));
  if (line.size() > run::macro_length) return;
  macro_at_row(m, m.terminal.cursor_row) = line;
  screens::erase_changes_saved(m.screen());
  // The row shows what is stored, not what was left of the old text.
  leave_macro_row(m);
  select_macro_row(m, m.terminal.cursor_row);
}

void save_macros(run::monitor& m) {
  if (const auto error = save_key_macros(m.file("tarvok.key"), m.key_macro_table, m.platform.replace_file)) {
    shell::fatal_error(m, *error);
  }
  screens::show_changes_saved(m.screen());
}

void clear_all_macros(run::monitor& m) {
  m.key_macro_table.fill("none");
  save_macros(m);
  open_key_definitions(m);
}

}  // namespace tarvok::input
