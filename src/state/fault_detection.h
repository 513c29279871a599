// Fault-status answers (PACFS) into the fault fields "OK ", "OK*", "FLT", "N/A",
// and every field that changes into "FLT" returned, to be recorded by the caller.
#pragma once

#include <string_view>
#include <vector>

#include "link/requests.h"
#include "state/device_state.h"

namespace tarvok::state {

// A fault field that has just changed into "FLT": what its record names.
struct new_fault {
  std::string_view equipment;   // "CPX", "Unit A", "Unit B"
  std::string_view fault_text;  // the long text of the fault field
  bool operator==(const new_fault&) const = default;
};
using new_faults = std::vector<new_fault>;

// Equipment name of a fault record: the three PACFS requests give "CPX",
// "Unit A" and "Unit B"; any other request names the device by its row.
std::string_view fault_equipment(link::request request_type, int row);

// A fault or not-available report for one field. Returns true when the field
// changed into "FLT", which is when the fault is to be recorded.
bool mark_fault(field_entry& entry, bool not_available);
// A good report for one field: a cleared fault stays "OK*" while latched.
void mark_ok(field_entry& entry);

// The switch unit's PACFS. Status characters missing from a short answer leave their
// fields unchanged.
new_faults decode_switch_faults(device_state& state, std::string_view answer);
// A transceiver's PACFS; row 1 when polled_unit is 1, otherwise row 2.
new_faults decode_unit_faults(device_state& state, std::string_view answer, int polled_unit, link::request request_type);

// F6: forget which faults have shown, so cleared ones read "OK " with the next
// report. Texts stay; the caller asks for the redraw.
void clear_fault_latches(device_state& state);

}  // namespace tarvok::state
