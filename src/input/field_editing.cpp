/*
 * Typing and Backspace change `edit_buffer` and the screen together, and of these functions only
 * `commit_edit` changes the field's own entry. `merge_edit` has to run before it, or the new value
 * would be just the typed characters without the rest of `saved_value`. `edit_ptr` counts from 0
 * in the buffer and `edit_column` from 1 in the field, so a step in the text moves both.
 */
#include "input/field_editing.h"

#include "input/field_selection.h"
#include "input/selected_field.h"
#include "screens/field_drawing.h"

namespace tarvok::input {
namespace {

char upper(char key) { return key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key; }

// Stores `key` at `edit_ptr` and ends the text right after it.
void store_at_edit_ptr(input::edit_state& edit, char key) {
  std::string& buffer = edit.edit_buffer;
  if (edit.edit_ptr >= edit_buffer_capacity) return;
  // Moving right can put `edit_ptr` past the text: with "AB" and `edit_ptr` 4, typing C leaves A,
  // B, two NULs and C, and the text is still "AB".
  if (buffer.size() < edit.edit_ptr) buffer.resize(edit.edit_ptr, '\0');
  buffer.resize(edit.edit_ptr);
  buffer.push_back(key);
}

void write_at_cursor(const field_context& c, char key) { screens::echo_at_cursor(c.screen, std::string_view(&key, 1)); }

}  // namespace

void begin_edit(edit_state& edit, int unit) {
  edit.edit_active = true;
  edit.edit_hold[static_cast<std::size_t>(unit)] = true;
}

void end_edit(edit_state& edit) {
  edit.edit_active = false;
  // Releases every unit, so the caller need not know which one was edited.
  edit.edit_hold = {};
  edit.asked = {};
}

std::string_view typed_text(const input::edit_state& edit) {
  const std::string_view buffer = edit.edit_buffer;
  return buffer.substr(0, buffer.find('\0'));
}

void type_character(const field_context& c, char key) {
  const state::field_entry* entry = selected_field_entry(c);
  if (entry == nullptr || entry->value.find("N/A") != std::string::npos) return;
  key = upper(key);
  begin_edit(c.edit, c.pos.selected_unit);
  input::edit_state& edit = c.edit;
  // With `max_len` 4, the fourth key leaves `edit_column` at 5; a fifth key overwrites index 3,
  // and both counters end where they were.
  const bool at_field_end = edit.edit_column > entry->max_len;
  if (at_field_end) {
    const platform::TextPosition at = c.screen.text_position();
    c.screen.set_text_position(at.row, at.col - 1);
    write_at_cursor(c, key);
    --edit.edit_ptr;
    store_at_edit_ptr(edit, key);
    ++edit.edit_ptr;
    return;
  }
  write_at_cursor(c, key);
  store_at_edit_ptr(edit, key);
  ++edit.edit_ptr;
  ++edit.edit_column;
}

void erase_before_cursor(const field_context& c) {
  input::edit_state& edit = c.edit;
  // The second test keeps the unsigned `edit_ptr` from wrapping below zero.
  if (edit.edit_column == 1 || edit.edit_ptr == 0) return;
  --edit.edit_column;
  --edit.edit_ptr;
  if (edit.edit_buffer.size() > edit.edit_ptr) edit.edit_buffer.resize(edit.edit_ptr);
  screens::rub_out_before_cursor(c.screen);
}

void merge_edit(input::edit_state& edit) {
  const std::string typed(typed_text(edit));
  // "1234" with "56" typed becomes "5634"; with a blank typed after it the result is "56 4", which
  // `commit_edit` cuts to "56".
  if (edit.saved_value.size() >= typed.size()) {
    edit.saved_value.replace(0, typed.size(), typed);
  } else {
    edit.saved_value = typed;
  }
  edit.edit_buffer = edit.saved_value;
}

void commit_edit(const field_context& c) {
  input::edit_state& edit = c.edit;
  edit.edit_ptr = 0;
  const std::size_t blank = edit.edit_buffer.find(' ');
  if (blank != std::string::npos) edit.edit_buffer.resize(blank);
  if (state::field_entry* entry = selected_field_entry(c)) entry->value = std::string(typed_text(edit));
}

void blank_field_head(const field_context& c) { blank_field(c, 4); }

void blank_field(const field_context& c, int width) {
  goto_field_start(c);
  screens::blank_at_cursor(c.screen, width);
  goto_field_start(c);
}

void write_field_text(const field_context& c, std::string_view text, int colour) {
  goto_field_start(c);
  screens::write_in_colour(c.screen, c.colours, text, colour);
  goto_field_start(c);
}

}  // namespace tarvok::input
