// The three field tables as they stand before any device has answered.
#pragma once

#include <cstddef>

#include "state/device_state.h"

namespace tarvok::state {

// Indices of the comm/util fields, shared by the decoders, editing and programming.
inline constexpr int comm_address = 0;
inline constexpr int comm_baud_rate = 1;
inline constexpr int comm_parity = 2;
inline constexpr int comm_acquire = 3;
inline constexpr int comm_lock = 4;
inline constexpr int comm_rfj = 5;
inline constexpr int comm_rsw = 6;
inline constexpr int comm_lfe = 7;
inline constexpr int comm_lpe = 8;
inline constexpr int comm_clna = 9;
inline constexpr int comm_chpa = 10;
inline constexpr int comm_xfe = 11;

// Row of a transceiver's answer: unit A when polled_unit is 1, otherwise unit B.
constexpr int transceiver_row(int polled_unit) { return polled_unit == unit_a ? unit_a : unit_b; }

// Longest unit status text (equipment type or "No Communication ").
inline constexpr std::size_t status_text_capacity = 18;

// Switch unit status fields: positions and modes, the addresses the
// transceivers' address decoders write, the supply voltages, the fault items.
inline constexpr int status_uls = 0;
inline constexpr int status_ulm = 1;
inline constexpr int status_dls = 2;
inline constexpr int status_dlm = 3;
inline constexpr int status_asa = 4;
inline constexpr int status_asb = 5;
inline constexpr int status_first_voltage = 6;
inline constexpr int status_last_voltage = 9;
inline constexpr int switch_first_fault_field = devices::switch_unit_type.first_fault_field;

// Transceiver status fields; the fault items run from unit_first_fault_field
// to the end of the row.
inline constexpr int status_ucf = 0;
inline constexpr int status_rf = 1;
inline constexpr int status_uca = 2;
inline constexpr int status_dcf = 3;
inline constexpr int status_dca = 4;
inline constexpr int status_sel = 5;
inline constexpr int status_uct = 6;
inline constexpr int status_dct = 7;
inline constexpr int unit_first_fault_field = devices::transceiver_type.first_fault_field;

// First fault field of a unit's status row.
constexpr int first_fault_field(int unit) { return devices::type_of(unit).first_fault_field; }

// A pre-select k (1 to 3) owns fields 6(k-1) to 6(k-1)+5 of its unit's row.
inline constexpr int preselect_prog_clr = 0;
inline constexpr int preselect_ucf = 1;
inline constexpr int preselect_dcf = 2;
inline constexpr int preselect_blank = 3;
inline constexpr int preselect_uca = 4;
inline constexpr int preselect_dca = 5;
constexpr int preselect_field(int preselect, int member) { return 6 * (preselect - 1) + member; }

// Entry `field` of `unit`'s row in `table`; null outside the table.
field_entry* field_at(device_state& devices, field_table table, int unit, int field);
const field_entry* field_at(const device_state& devices, field_table table, int unit, int field);
// Every entry of the table is drawn again: all units of the status and comm/util
// tables, units A and B of the pre-select table (the switch unit has none).
void clear_shown(device_state& devices, field_table table);

// Every entry of one unit, in all three tables, is drawn again.
void clear_unit_shown(device_state& devices, int unit);
// Placeholders, labels, lengths and positions; every entry unshown and unlatched.
// Unit status texts and flags keep the defaults of unit_state.
device_state make_device_state();

}  // namespace tarvok::state
