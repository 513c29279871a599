/*
 * Tests two bits of the status character named by each of a unit's fault items and moves the
 * field's text among "OK ", "OK*", "FLT" and "N/A". Text and latch together form the field's
 * state: the latch is set on the change to "FLT" and outlasts the fault until clear_fault_latches
 * drops it. Only that change yields a new_fault, so a fault polled repeatedly is returned once
 * while it lasts.
 */
#include "state/fault_detection.h"

#include <array>
#include <span>

#include "state/conversions.h"
#include "state/field_tables.h"

namespace tarvok::state {
namespace {

// One letter identifies a state: of the four texts only "FLT" has an F, only "N/A" an N and only
// "OK*" a star.
bool holds(const field_entry& entry, char c) { return entry.value.find(c) != std::string::npos; }

void replace(field_entry& entry, std::string_view text) {
  entry.value = std::string(text);
  entry.shown = false;
}

new_faults decode_faults(status_row& row, int unit, std::string_view answer, std::string_view equipment) {
  new_faults found;
  if (is_error_answer(answer)) return found;
  const std::string_view value = answer_value(answer);
  for (const devices::fault_item& bits : devices::type_of(unit).fault_items) {
    if (!has_group(value, bits.character, 1)) continue;
    const unsigned code = static_cast<unsigned char>(value[bits.character]);
    field_entry& entry = row[bits.field];
    // Tested before the fault bit, so with both set the field reads "N/A" and nothing is recorded.
    if (code & bits.na_bit) {
      mark_fault(entry, true);
    } else if (code & bits.fault_bit) {
      if (mark_fault(entry, false)) found.push_back({equipment, bits.text});
    } else {
      mark_ok(entry);
    }
  }
  return found;
}

}  // namespace

std::string_view fault_equipment(link::request request_type, int row) {
  if (request_type == link::request::switch_pacfs) return devices::slot_of(switch_unit).record_name;
  if (request_type == link::request::unit_a_pacfs) return devices::slot_of(unit_a).record_name;
  if (request_type == link::request::unit_b_pacfs) return devices::slot_of(unit_b).record_name;
  return devices::slot_of(row).record_name;
}

bool mark_fault(field_entry& entry, bool not_available) {
  if (not_available) {
    if (holds(entry, 'N')) {
      entry.shown = true;
    } else {
      replace(entry, "N/A");
    }
    return false;
  }
  // Already "FLT": a lasting fault is not recorded again on every poll.
  if (holds(entry, 'F')) {
    entry.shown = true;
    return false;
  }
  // Going from "FLT" to "N/A" and back passes here again and counts as a new fault.
  replace(entry, "FLT");
  entry.fault_latch = true;
  return true;
}

void mark_ok(field_entry& entry) {
  // A latched "FLT" turns to "OK*", and to "OK " with the first good report after the latch is
  // cleared. A fault still standing at the clearing is not latched again, so it goes straight to
  // "OK ".
  if (!entry.fault_latch && holds(entry, '*')) {
    replace(entry, "OK ");
  } else if (entry.fault_latch && holds(entry, 'F')) {
    replace(entry, "OK*");
  } else if (holds(entry, 'F') || holds(entry, 'X')) {
    replace(entry, "OK ");
  } else {
    entry.shown = true;
  }
}

new_faults decode_switch_faults(device_state& state, std::string_view answer) {
  return decode_faults(state.status_fields[switch_unit], switch_unit, answer,
                       fault_equipment(link::request::switch_pacfs, switch_unit));
}

new_faults decode_unit_faults(device_state& state, std::string_view answer, int polled_unit, link::request request_type) {
  const int row = transceiver_row(polled_unit);
  return decode_faults(state.status_fields[row], row, answer, fault_equipment(request_type, row));
}

void clear_fault_latches(device_state& state) {
  for (int u = 0; u < unit_count; ++u) {
    for (int f = first_fault_field(u); f < status_field_count; ++f) state.status_fields[u][f].fault_latch = false;
  }
}

}  // namespace tarvok::state
