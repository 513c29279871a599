#include "commands/face_requests.h"

#include "commands/field_values.h"
#include "commands/traffic_warnings.h"
#include "devices/unit_slots.h"
#include "state/field_tables.h"

namespace tarvok::commands {
namespace {

std::optional<int> unit_of_slot(std::string_view slot) {
  for (int unit = 0; unit < devices::unit_count; ++unit) {
    if (devices::slot_of(unit).slot == slot) return unit;
  }
  return std::nullopt;
}

request_check refused(request_verdict verdict, std::string words) { return {verdict, std::move(words), {}, ""}; }

std::optional<request_check> refused_now(const command_climate& c, int unit, std::string_view name) {
  using view::pause_reason;
  if (c.read_only) return refused(request_verdict::forbidden, "read-only: values are not programmed");
  if (c.port_lost) return refused(request_verdict::unavailable, "the port is lost: nothing reaches the installation");
  if (c.audit_failing) return refused(request_verdict::unavailable, "the audit trail cannot be written: nothing is sent");
  if (c.paused == pause_reason::terminal_mode) return refused(request_verdict::conflict, "terminal mode has the line");
  if (c.paused == pause_reason::search) return refused(request_verdict::conflict, "a communication search has the line");
  if (c.editing_unit == unit) {
    return refused(request_verdict::conflict, "the terminal is editing a field of " + std::string(name));
  }
  return std::nullopt;
}

}  // namespace

std::optional<field_target> target_named(const state::device_state& d, std::string_view slot, std::string_view field) {
  const std::optional<int> unit = unit_of_slot(slot);
  if (!unit || field.empty()) return std::nullopt;
  for (const state::field_table table : {state::field_table::status, state::field_table::preselect, state::field_table::comm}) {
    for (int i = 0;; ++i) {
      const state::field_entry* e = state::field_at(d, table, *unit, i);
      if (e == nullptr) break;
      // Fault items carry names too, but are no fields.
      if (e->name == field && !(table == state::field_table::status && i >= state::first_fault_field(*unit))) {
        return field_target{*unit, table, i};
      }
    }
  }
  return std::nullopt;
}

request_check check_field_request(const view::installation_view& v, const state::device_state& devices,
                                  const command_climate& climate, std::string_view slot, std::string_view field,
                                  std::string_view value, bool confirmed) {
  const view::device_view* device = view::find_device(v, slot);
  if (device == nullptr) return refused(request_verdict::unknown, "no device " + std::string(slot) + " in this installation");
  const std::optional<field_target> target = target_named(devices, slot, field);
  if (!target) return refused(request_verdict::unknown, device->name + " has no field " + std::string(field));
  const state::field_entry& entry = *state::field_at(devices, target->table, target->unit, target->field);
  if (!entry.settable) return refused(request_verdict::forbidden, std::string(field) + " is read, never set");
  if (field == "ACQUIRE") return refused(request_verdict::conflict, "a communication search is started at the terminal");
  if (auto now = refused_now(climate, target->unit, device->name)) return *now;
  const value_check checked = check_field_value(field, entry.max_len, value);
  if (!checked.value) return refused(request_verdict::bad_value, checked.refusal);
  if (!confirmed) {
    if (auto words = traffic_warning(v, slot, field, *checked.value)) return {request_verdict::needs_confirmation, *words, *target, *checked.value};
  }
  return {request_verdict::accepted, "", *target, *checked.value};
}

}  // namespace tarvok::commands
