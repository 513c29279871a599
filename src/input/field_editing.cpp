#include "input/field_editing.h"

#include "shell/monitor.h"
#include "state/fault_detection.h"

namespace tarvok::input {
namespace {

template <typename Table>
void clear_shown(Table& table, int first_unit) {
  for (int unit = first_unit; unit < state::unit_count; ++unit) {
    for (state::field_entry& entry : table[unit]) entry.shown = false;
  }
}

}  // namespace

state::field_entry* selected_field_entry(shell::monitor& m) {
  const int unit = m.pos.selected_unit;
  const int field = m.pos.selected_field;
  if (unit < 0 || unit >= state::unit_count || field < 0) return nullptr;
  switch (m.pos.current_screen) {
    case shell::status_screen:
      return field < state::status_field_count ? &m.devices.status_fields[unit][field] : nullptr;
    case shell::preselect_screen:
      return field < state::preselect_field_count ? &m.devices.preselect_fields[unit][field] : nullptr;
    case shell::comm_screen:
      return field < state::comm_field_count ? &m.devices.comm_fields[unit][field] : nullptr;
    default:
      return nullptr;
  }
}

void load_selected_field(shell::monitor& m) {
  if (const state::field_entry* entry = selected_field_entry(m)) m.edit.saved_value = entry->value;
  m.edit.edit_buffer = m.edit.saved_value;
  m.edit.restore_value = m.edit.saved_value;
  m.edit.edit_ptr = 0;
}

void begin_edit(shell::monitor& m) {
  m.edit.edit_active = true;
  m.polls.edit_hold[m.pos.selected_unit] = true;
}

void end_edit(shell::monitor& m) {
  m.edit.edit_active = false;
  m.polls.edit_hold = {};
}

void reset_shown_flags(shell::monitor& m) {
  switch (m.pos.current_screen) {
    case shell::status_screen: clear_shown(m.devices.status_fields, state::switch_unit); break;
    case shell::preselect_screen: clear_shown(m.devices.preselect_fields, state::unit_a); break;
    case shell::comm_screen: clear_shown(m.devices.comm_fields, state::switch_unit); break;
    default: break;
  }
}

void clear_fault_latches(shell::monitor& m) {
  state::clear_fault_latches(m.devices);
  reset_shown_flags(m);
}

}  // namespace tarvok::input
