#include "input/field_editing.h"

#include "input/field_selection.h"
#include "run/monitor.h"
#include "run/selected_field.h"
#include "state/fault_detection.h"
#include "state/field_tables.h"

namespace tarvok::input {
namespace {

state::field_table table_shown(const run::monitor& m) {
  const run::page_description* page = run::page_shown(m);
  return page != nullptr ? page->table : state::field_table::none;
}

char upper(char key) { return key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key; }

// Stores `key` at `edit_ptr` and ends the text right after it.
void store_at_edit_ptr(run::edit_state& edit, char key) {
  std::string& buffer = edit.edit_buffer;
  if (edit.edit_ptr >= edit_buffer_capacity) return;
  if (buffer.size() < edit.edit_ptr) buffer.resize(edit.edit_ptr, '\0');
  buffer.resize(edit.edit_ptr);
  buffer.push_back(key);
}

void write_at_cursor(run::monitor& m, char key) { m.screen().out_text(std::string_view(&key, 1)); }

}  // namespace

void begin_edit(run::monitor& m) {
  m.edit.edit_active = true;
  m.polls.edit_hold[static_cast<std::size_t>(m.pos.selected_unit)] = true;
}

void end_edit(run::monitor& m) {
  m.edit.edit_active = false;
  m.polls.edit_hold = {};
}

void reset_shown_flags(run::monitor& m) { state::clear_shown(m.devices, table_shown(m)); }

void clear_fault_latches(run::monitor& m) {
  state::clear_fault_latches(m.devices);
  reset_shown_flags(m);
}

std::string_view typed_text(const run::edit_state& edit) {
  const std::string_view buffer = edit.edit_buffer;
  return buffer.substr(0, buffer.find('\0'));
}

void type_character(run::monitor& m, char key) {
  const state::field_entry* entry = run::selected_field_entry(m);
  if (entry == nullptr || entry->value.find("N/A") != std::string::npos) return;
  key = upper(key);
  begin_edit(m);
  run::edit_state& edit = m.edit;
  const bool at_field_end = edit.edit_column > entry->max_len;
  if (at_field_end) {
    const platform::TextPosition at = m.screen().text_position();
    m.screen().set_text_position(at.row, at.col - 1);
    write_at_cursor(m, key);
    --edit.edit_ptr;
    store_at_edit_ptr(edit, key);
    ++edit.edit_ptr;
    return;
  }
  write_at_cursor(m, key);
  store_at_edit_ptr(edit, key);
  ++edit.edit_ptr;
  ++edit.edit_column;
}

void erase_before_cursor(run::monitor& m) {
  run::edit_state& edit = m.edit;
  if (edit.edit_column == 1 || edit.edit_ptr == 0) return;
  --edit.edit_column;
  --edit.edit_ptr;
  if (edit.edit_buffer.size() > edit.edit_ptr) edit.edit_buffer.resize(edit.edit_ptr);
  const platform::TextPosition at = m.screen().text_position();
  m.screen().set_text_position(at.row, at.col - 1);
  m.screen().out_text(" ");
  m.screen().set_text_position(at.row, at.col - 1);
}

void merge_edit(run::edit_state& edit) {
  const std::string typed(typed_text(edit));
  if (edit.saved_value.size() >= typed.size()) {
    edit.saved_value.replace(0, typed.size(), typed);
  } else {
    edit.saved_value = typed;
  }
  edit.edit_buffer = edit.saved_value;
}

void commit_edit(run::monitor& m) {
  run::edit_state& edit = m.edit;
  edit.edit_ptr = 0;
  const std::size_t blank = edit.edit_buffer.find(' ');
  if (blank != std::string::npos) edit.edit_buffer.resize(blank);
  if (state::field_entry* entry = run::selected_field_entry(m)) entry->value = std::string(typed_text(edit));
}

void blank_field_head(run::monitor& m) {
  goto_field_start(m);
  m.screen().out_text("    ");
  goto_field_start(m);
}

void write_field_text(run::monitor& m, std::string_view text, int colour) {
  goto_field_start(m);
  m.screen().set_text_colour(colour);
  m.screen().out_text(text);
  m.screen().set_text_colour(m.colours.text_colour);
  goto_field_start(m);
}

}  // namespace tarvok::input
