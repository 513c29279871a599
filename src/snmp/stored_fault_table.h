// tarvokStoredFaultTable: the last 100 records of the fault history
// (tarvok.flt), each under its number in the history, 1 the oldest record
// kept: a new fault adds a row, removing a record (F8, F9 on the fault log
// page) numbers the ones after it anew.
#pragma once

#include <cstddef>

#include "faultlog/fault_list.h"
#include "snmp/mib_image.h"

namespace tarvok::snmp {

inline constexpr std::size_t stored_faults_shown = 100;

void add_stored_fault_table(mib_image& image, const faultlog::fault_list& faults);

}  // namespace tarvok::snmp
