// The CPX-880 redundancy switch unit.
#pragma once

#include "devices/device_type.h"

namespace tarvok::devices {
namespace switch_unit_detail {

using enum request;
using enum decoder;
// Fills the unit A and unit B columns of the queries, since the switch unit stands in slot 0
// alone: ET_ has number 1 there and none in slots 1 and 2.
constexpr request no = none;

// The comm/util fields a comm_value answer fills.
constexpr int address = 0, baud_rate = 1, parity = 2, lock = 4;

// ET_ waits long: the switch unit asks both units first.
inline constexpr std::array<query, 8> queries{{
    {"ET_\r", true, switch_equipment, -1, {switch_et, no, no}},
    {"PACOS_\r", false, switch_operating, -1, {switch_pacos, no, no}},
    {"PACMS_\r", false, switch_maintenance, -1, {switch_pacms, no, no}},
    {"PACFS_\r", false, switch_faults, -1, {switch_pacfs, no, no}},
    {"ASR_\r", false, comm_value, address, {switch_asr, no, no}},
    {"BR_\r", false, comm_value, baud_rate, {switch_br, no, no}},
    {"PS_\r", false, comm_value, parity, {switch_ps, no, no}},
    {"LM_\r", false, comm_value, lock, {switch_lm, no, no}},
}};

// Fields run without a gap from 10, which must stay equal to first_fault_field below. Reading one
// row: ULA is field 14, found in character 1 counted from 0, where bit 0x20 reports "not
// available" and bit 0x02 the fault.
inline constexpr std::array<fault_item, 10> fault_items{{
    {10, 0, 0x00, 0x01, "XVA = ", "XVA:  Input Power Unit A"},
    {11, 0, 0x00, 0x02, "XVB = ", "XVB:  Input Power Unit B"},
    {12, 0, 0x00, 0x04, "P05 = ", "P05:  Internal +5 volt power"},
    {13, 1, 0x00, 0x01, "P32 = ", "P32:  Internal +32 volt power"},
    {14, 1, 0x20, 0x02, "ULA = ", "ULA:  Uplink Fault on Unit A"},
    {15, 1, 0x40, 0x04, "ULB = ", "ULB:  Uplink Fault on Unit B"},
    {16, 2, 0x10, 0x01, "ULS = ", "ULS:  Uplink Switch Ambiguity"},
    {17, 2, 0x20, 0x02, "DLA = ", "DLA:  Downlink Fault on Unit A"},
    {18, 2, 0x40, 0x04, "DLB = ", "DLB:  Downlink Fault on Unit B"},
    {19, 3, 0x10, 0x01, "DLS = ", "DLS:  Downlink Switch Ambiguity"},
}};

// The position is the field's index, so reordering would tie a field to another command: index 2
// is DLS_. These end at the underscore, without the queries' carriage return.
inline constexpr std::array<std::string_view, 6> status_commands{"ULS_", "ULM_", "DLS_", "DLM_", "ASA_", "ASB_"};

// LM is the one once-read, so it also closes them. The first pass sends ET, PACOS, PACMS, LM,
// PACFS; later ones start at PACOS and leave LM out.
inline constexpr std::array<poll_step, 5> status_steps{{
    {.mnemonic = "ET", .first_equipment = true},
    {.mnemonic = "PACOS", .held = when_held::restart},
    {.mnemonic = "PACMS"},
    {.mnemonic = "LM", .once = true, .last_once = true},
    {.mnemonic = "PACFS", .ends_turn = true},
}};

// An edit restarts the sequence at the first three settings; at LM it also ends the turn, as LM
// does when sent.
inline constexpr std::array<poll_step, 5> comm_steps{{
    {.mnemonic = "ET", .first_equipment = true},
    {.mnemonic = "ASR", .held = when_held::restart},
    {.mnemonic = "BR", .held = when_held::restart},
    {.mnemonic = "PS", .held = when_held::restart},
    {.mnemonic = "LM", .held = when_held::end_turn_and_restart, .ends_turn = true},
}};

}  // namespace switch_unit_detail

// Designated initialisers must keep the order in which device_type declares its members. ET_, the
// one long query here, waits 72 ticks at fast rates and 126 at slow ones; the others wait 36 and
// 72.
inline constexpr device_type switch_unit_type{
    .model = "CPX-880",
    .queries = switch_unit_detail::queries,
    .at_fast_rates = {36, 72},
    .at_slow_rates = {72, 126},
    .refusal_ticks = 27,
    .first_fault_field = 10,
    .fault_items = switch_unit_detail::fault_items,
    .status_commands = switch_unit_detail::status_commands,
    .status_polls = {switch_unit_detail::status_steps},
    .preselect_polls = {},  // it has no pre-selects
    .comm_polls = {switch_unit_detail::comm_steps},
};

}  // namespace tarvok::devices
