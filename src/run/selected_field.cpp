/*
 * Finds the entry under the operator's selection and loads its value for editing; where no page or
 * entry is found, the earlier saved_value stays and refills the buffer.
 */
#include "run/selected_field.h"

#include "run/monitor.h"
#include "state/field_tables.h"

namespace tarvok::run {

state::field_entry* selected_field_entry(monitor& m) {
  const page_description* page = page_shown(m);
  if (page == nullptr) return nullptr;
  return state::field_at(m.devices, page->table, m.pos.selected_unit, m.pos.selected_field);
}

void load_selected_field(monitor& m) {
  if (const state::field_entry* entry = selected_field_entry(m)) m.edit.saved_value = entry->value;
  m.edit.edit_buffer = m.edit.saved_value;
  m.edit.restore_value = m.edit.saved_value;
  m.edit.edit_ptr = 0;
}

}  // namespace tarvok::run
