// The edit of the selected field: the edit flags the poll rotation and the
// answer routes read, typing into the field, and turning the typed text into
// the field's new value.
//
// `edit_buffer`'s text is the part before its first NUL, as typing ends the
// text right after each typed character; characters typed past an earlier
// end are kept but are not part of the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvok::run {
struct monitor;
struct edit_state;
}

namespace tarvok::input {

// Longest text an edit buffer holds; a device answer is cut to it (and then
// refused, as no field is as wide).
inline constexpr std::size_t edit_buffer_capacity = 40;

void begin_edit(run::monitor& m);
void end_edit(run::monitor& m);
// Every entry of the shown page's table is drawn again.
void reset_shown_flags(run::monitor& m);
// F6: the fault indicators forget their latches, and the status screen is drawn again.
void clear_fault_latches(run::monitor& m);

// The text of `edit_buffer`, up to its first NUL.
std::string_view typed_text(const run::edit_state& edit);
// A key typed into the selected field of a device page: written at the
// cursor and stored at `edit_ptr`, upper case for a letter; past the field's
// end it replaces the last character. Ignored on a field showing "N/A".
void type_character(run::monitor& m, char key);
// Backspace: the character before the cursor leaves the text and the screen.
void erase_before_cursor(run::monitor& m);
// The typed text over `saved_value`: its first characters replaced by the
// typed ones, or all of it when the typed text is longer; `edit_buffer` then
// holds the result.
void merge_edit(run::edit_state& edit);
// `edit_buffer` cut at its first blank becomes the selected field's value.
void commit_edit(run::monitor& m);
// Four blanks at the selected field, the cursor back on its first character.
void blank_field_head(run::monitor& m);
// Writes `text` at the selected field's first character in `colour`, then
// puts `text_colour` and the cursor back at the field's start.
void write_field_text(run::monitor& m, std::string_view text, int colour);

}  // namespace tarvok::input
