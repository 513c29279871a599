// Editing the key macros on the key definitions screen. The selected macro
// is edited in `terminal_line`; `edit_column` (1 to 20) is the position in
// it, `cursor_row` the macro's row.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "input/edit_state.h"
#include "input/terminal_state.h"
#include "platform/files/atomic_file.h"
#include "platform/terminal/screen.h"
#include "screens/colours.h"
#include "screens/page_titles.h"
#include "setup/key_macros.h"

namespace tarvok::input {

struct macro_context {
  platform::Screen& screen;
  const screens::colour_set& colours;
  const screens::page_title& title;
  terminal_state& terminal;  // the selected macro is edited in its line
  edit_state& edit;          // `edit_column`: the position in the macro
  setup::macro_table& macros;
  const std::filesystem::path& file;  // tarvok.key
  const platform::file_replacer& replace;
};

// Builds the screen with macro 0 selected.
void open_key_definitions(const macro_context& c);
// Up and Down, wrapping between Alt-0 and Alt-9; an edit not stored with
// Enter is dropped from the screen too.
void select_previous_macro(const macro_context& c);
void select_next_macro(const macro_context& c);
void macro_cursor_left(const macro_context& c);
void macro_cursor_right(const macro_context& c);
void macro_backspace(const macro_context& c);
// Upper case for a letter; at most 19 characters.
void type_macro_character(const macro_context& c, char key);
// Enter: the line up to its first blank becomes the macro.
void store_macro(const macro_context& c);
// Alt-S: tarvok.key is replaced with the ten macros and "Changes Saved" shown.
std::optional<std::string> save_macros(const macro_context& c);
// Alt-C: every macro "none", saved, the screen drawn again.
std::optional<std::string> clear_all_macros(const macro_context& c);

}  // namespace tarvok::input
