// The MVX-7700 transceiver: unit A and unit B behind the switch unit, or the
// single transceiver.
#pragma once

#include "devices/device_type.h"

namespace tarvok::devices {
namespace transceiver_detail {

using enum request;
using enum decoder;
// Stands in slot 0 of each query, as a transceiver never fills the switch unit's place. SEL_ is
// thus 21 for unit A, 22 for unit B and none for slot 0; a single transceiver uses unit A's
// column.
constexpr request no = none;

// The comm/util fields a comm_value answer fills.
constexpr int address = 0, baud_rate = 1, parity = 2, lock = 4, rfj = 5, rsw = 6, lfe = 7, lpe = 8, xfe = 11;

// SEL_ waits long: it reads three pre-selects.
inline constexpr std::array<query, 15> queries{{
    {"ET_\r", false, unit_equipment, -1, {no, unit_a_et, unit_b_et}},
    {"PACOS_\r", false, unit_operating, -1, {no, unit_a_pacos, unit_b_pacos}},
    {"PACMS_\r", false, unit_maintenance, -1, {no, unit_a_pacms, unit_b_pacms}},
    {"PACFS_\r", false, unit_faults, -1, {no, unit_a_pacfs, unit_b_pacfs}},
    {"SEL_\r", true, preselects, -1, {no, unit_a_sel, unit_b_sel}},
    {"AS_\r", false, comm_value, address, {no, unit_a_as, unit_b_as}},
    {"BR_\r", false, comm_value, baud_rate, {no, unit_a_br, unit_b_br}},
    {"PS_\r", false, comm_value, parity, {no, unit_a_ps, unit_b_ps}},
    {"LM_\r", false, comm_value, lock, {no, unit_a_lm, unit_b_lm}},
    {"RFJ_\r", false, comm_value, rfj, {no, unit_a_rfj, unit_b_rfj}},
    {"LFE_\r", false, comm_value, lfe, {no, unit_a_lfe, unit_b_lfe}},
    {"PGM_\r", false, programmed, -1, {no, unit_a_pgm, unit_b_pgm}},
    {"XFE_\r", false, comm_value, xfe, {no, unit_a_xfe, unit_b_xfe}},
    {"LPE_\r", false, comm_value, lpe, {no, unit_a_lpe, unit_b_lpe}},
    {"RSW_\r", false, comm_value, rsw, {no, unit_a_rsw, unit_b_rsw}},
}};

// Units A and B share their labels and texts.
inline constexpr std::array<fault_item, 12> fault_items{{
    {8, 0, 0x00, 0x01, "RST = ", "RST:  Unit experienced a Restart"},
    {9, 0, 0x20, 0x02, " UL = ", " UL:  Uplink Fault"},
    {10, 0, 0x40, 0x04, " DL = ", " DL:  Downlink Fault"},
    {11, 1, 0x00, 0x01, "PS5 = ", "PS5:  Internal +5 volt power"},
    {12, 1, 0x00, 0x02, "P12 = ", "P12:  Internal +12 volt power"},
    {13, 1, 0x40, 0x04, "HPA = ", "HPA:  High Power Amplifier fault"},
    {14, 2, 0x10, 0x01, "LNA = ", "LNA:  Low Noise Amplifier fault"},
    {15, 2, 0x20, 0x02, "ULD = ", "ULD:  Up Conv. LO Lock Detect"},
    {16, 2, 0x40, 0x04, "DLD = ", "DLD:  Dn Conv. LO Lock Detect"},
    {17, 3, 0x00, 0x01, "ILD = ", "ILD:  IF LO Lock Detect"},
    {18, 3, 0x20, 0x02, "UCM = ", "UCM:  Up Conv. Module"},
    {19, 3, 0x40, 0x04, "DCM = ", "DCM:  Dn Conv. Module"},
}};

// Indexed by status field, so the order must follow the fields: index 3 is DCF_. SEL_ also stands
// among the queries, there with a carriage return that makes it a different string.
inline constexpr std::array<std::string_view, 6> status_commands{"UCF_", "RF_", "UCA_", "DCF_", "DCA_", "SEL_"};

// ET takes a turn of its own, so a silent transceiver costs one query each time round. Once it
// answers, the next turn sends PACOS, PACMS, LM, PGM and PACFS, and later turns just PACOS, PACMS
// and PACFS. The last_once mark belongs on PGM: on LM it would end the once-reads before PGM was
// sent.
inline constexpr std::array<poll_step, 6> status_steps{{
    {.mnemonic = "ET", .ends_turn = true},
    {.mnemonic = "PACOS", .held = when_held::restart},
    {.mnemonic = "PACMS"},
    {.mnemonic = "LM", .once = true},
    {.mnemonic = "PGM", .once = true, .last_once = true},
    {.mnemonic = "PACFS", .ends_turn = true},
}};

// Each step ends the turn, so the device gets one query a turn: ET until it answers, then SEL
// again and again, since a complete sequence restarts at step 2. Neither step sets held, so both
// are sent even while a field is being edited.
inline constexpr std::array<poll_step, 2> preselect_steps{{
    {.mnemonic = "ET", .ends_turn = true},
    {.mnemonic = "SEL", .ends_turn = true},
}};

// Its settings after its equipment type, XFE last.
inline constexpr std::array<poll_step, 10> comm_steps{{
    {.mnemonic = "ET", .first_equipment = true},
    {.mnemonic = "AS", .held = when_held::restart},
    {.mnemonic = "BR", .held = when_held::restart},
    {.mnemonic = "PS", .held = when_held::restart},
    {.mnemonic = "LM", .held = when_held::restart},
    {.mnemonic = "RFJ", .held = when_held::restart},
    {.mnemonic = "RSW", .held = when_held::restart},
    {.mnemonic = "LFE", .held = when_held::restart},
    {.mnemonic = "LPE", .held = when_held::restart},
    {.mnemonic = "XFE", .held = when_held::end_turn_and_restart, .ends_turn = true},
}};

}  // namespace transceiver_detail

// One description serves unit A, unit B and the single transceiver; they differ only in the
// request numbers picked by slot. The true in status_polls keeps a unit that shares an address
// from being polled on the status page, where it is marked instead; the other two sequences leave
// that off. first_fault_field must equal the field of the first fault item, 8, from which the
// twelve items run to 19. SEL_ is the long query here, with 72 ticks at fast rates and 126 at slow
// ones, while ET_ waits the plain time.
inline constexpr device_type transceiver_type{
    .model = "MVX-7700",
    .queries = transceiver_detail::queries,
    .at_fast_rates = {36, 72},
    .at_slow_rates = {72, 126},
    .refusal_ticks = 27,
    .first_fault_field = 8,
    .fault_items = transceiver_detail::fault_items,
    .status_commands = transceiver_detail::status_commands,
    .status_polls = {transceiver_detail::status_steps, true},
    .preselect_polls = {transceiver_detail::preselect_steps},
    .comm_polls = {transceiver_detail::comm_steps},
};

}  // namespace tarvok::devices
