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

#include "input/field_context.h"

namespace tarvok::input {

// Longest text an edit buffer holds; a device answer is cut to it (and then
// refused, as no field is as wide).
inline constexpr std::size_t edit_buffer_capacity = 40;

// An edit of one of `unit`'s fields: polling reads nothing of the unit while it lasts.
void begin_edit(edit_state& edit, int unit);
void end_edit(edit_state& edit);

// The text of `edit_buffer`, up to its first NUL.
std::string_view typed_text(const edit_state& edit);
// A key typed into the selected field of a device page: written at the
// cursor and stored at `edit_ptr`, upper case for a letter; past the field's
// end it replaces the last character. Ignored on a field showing "N/A".
void type_character(const field_context& c, char key);
// Backspace: the character before the cursor leaves the text and the screen.
void erase_before_cursor(const field_context& c);
// The typed text over `saved_value`: its first characters replaced by the
// typed ones, or all of it when the typed text is longer; `edit_buffer` then
// holds the result.
void merge_edit(edit_state& edit);
// `edit_buffer` cut at its first blank becomes the selected field's value.
void commit_edit(const field_context& c);
// Four blanks at the selected field, the cursor back on its first character.
void blank_field_head(const field_context& c);
// `width` blanks there, the same way.
void blank_field(const field_context& c, int width);
// Writes `text` at the selected field's first character in `colour`, then
// puts `text_colour` and the cursor back at the field's start.
void write_field_text(const field_context& c, std::string_view text, int colour);

}  // namespace tarvok::input
