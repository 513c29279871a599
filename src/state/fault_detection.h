// Fault-status answers (PACFS) into the fault fields "OK ", "OK*", "FLT", "N/A",
// with a record for every field that changes into "FLT".
#pragma once

#include <string_view>

#include "link/requests.h"
#include "state/device_state.h"

namespace tarvok::state {

// Receives each newly recognised fault; it dates, stores and saves the record.
class fault_logger {
 public:
  virtual ~fault_logger() = default;
  virtual void log_fault(std::string_view equipment, std::string_view fault_text) = 0;
};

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
void decode_switch_faults(device_state& state, std::string_view answer, fault_logger& logger);
// A transceiver's PACFS; row 1 when polled_unit is 1, otherwise row 2.
void decode_unit_faults(device_state& state, std::string_view answer, int polled_unit, link::request request_type,
                        fault_logger& logger);

// F6: forget which faults have shown, so cleared ones read "OK " with the next
// report. Texts stay; the caller asks for the redraw.
void clear_fault_latches(device_state& state);

}  // namespace tarvok::state
