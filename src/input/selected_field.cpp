/*
 * Finds the selected field through the operator's position and fills the edit buffers from it.
 */
#include "input/selected_field.h"

#include "state/field_tables.h"

namespace tarvok::input {

state::field_entry* selected_field_entry(const field_context& c) {
  return state::field_at(c.devices, c.table, c.pos.selected_unit, c.pos.selected_field);
}

void load_selected_field(const field_context& c) {
  // Without an entry, `saved_value` keeps its last text, and that is what the other two buffers
  // receive.
  if (const state::field_entry* entry = selected_field_entry(c)) c.edit.saved_value = entry->value;
  c.edit.edit_buffer = c.edit.saved_value;
  c.edit.restore_value = c.edit.saved_value;
  c.edit.edit_ptr = 0;
}

}  // namespace tarvok::input
