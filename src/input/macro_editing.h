// Editing the key macros on the key definitions screen. The selected macro
// is edited in `terminal_line`; `edit_column` (1 to 20) is the position in
// it, `cursor_row` the macro's row.
#pragma once

namespace tarvok::run {
struct monitor;
}

namespace tarvok::input {

// Builds the screen with macro 0 selected.
void open_key_definitions(run::monitor& m);
// Up and Down, wrapping between Alt-0 and Alt-9; an edit not stored with
// Enter is dropped from the screen too.
void select_previous_macro(run::monitor& m);
void select_next_macro(run::monitor& m);
void macro_cursor_left(run::monitor& m);
void macro_cursor_right(run::monitor& m);
void macro_backspace(run::monitor& m);
// Upper case for a letter; at most 19 characters.
void type_macro_character(run::monitor& m, char key);
// Enter: the line up to its first blank becomes the macro.
void store_macro(run::monitor& m);
// Alt-S: tarvok.key is replaced with the ten macros and "Changes Saved" shown.
void save_macros(run::monitor& m);
// Alt-C: every macro "none", saved, the screen drawn again.
void clear_all_macros(run::monitor& m);

}  // namespace tarvok::input
