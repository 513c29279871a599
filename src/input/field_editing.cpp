#include "input/field_editing.h"

#include "run/monitor.h"
#include "state/fault_detection.h"
#include "state/field_tables.h"

namespace tarvok::input {
namespace {

state::field_table table_shown(const run::monitor& m) {
  const run::page_description* page = run::page_shown(m);
  return page != nullptr ? page->table : state::field_table::none;
}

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

}  // namespace tarvok::input
