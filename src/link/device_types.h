// Each kind of device on the line, described once: the queries it answers,
// with the request number each has on every unit the device can be, how
// long it takes to answer, and how long its refusal of a value is shown.
// The request table, the senders, the answer countdowns and the refusals
// all read these two descriptions.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "link/line_rates.h"
#include "link/request_numbers.h"

namespace tarvok::link {

// Answer countdowns in timer ticks, for a plain answer and for a long one.
struct answer_times {
  std::uint32_t answer;
  std::uint32_t long_answer;
};

struct query {
  std::string_view command;       // mnemonic, "_" and carriage return
  bool long_answer;               // waits the long answer time
  decoder decode;                 // what reads the answer
  int comm_field;                 // the comm/util field a comm_value answer fills; -1 otherwise
  std::array<request, 3> number;  // by unit (switch unit, unit A, unit B); none where it cannot be
};

struct device_type {
  std::string_view model;
  std::span<const query> queries;
  answer_times at_fast_rates;
  answer_times at_slow_rates;     // 600 and 300 baud
  std::uint32_t refusal_ticks;    // "LOCK" or "ERR" stands this long before the old value returns
};

namespace detail {

using enum request;
using enum decoder;
constexpr request no = none;

// The comm/util fields a comm_value answer fills.
constexpr int address = 0, baud_rate = 1, parity = 2, lock = 4, rfj = 5, rsw = 6, lfe = 7, lpe = 8, xfe = 11;

constexpr answer_times fast_times{36, 72};
constexpr answer_times slow_times{72, 126};
constexpr std::uint32_t refusal_ticks = 27;

// Inline, as the two descriptions that point at them are: one array for the whole program.
// ET_ to the switch unit waits long: it asks both units first.
inline constexpr std::array<query, 8> switch_queries{{
    {"ET_\r", true, switch_equipment, -1, {switch_et, no, no}},
    {"PACOS_\r", false, switch_operating, -1, {switch_pacos, no, no}},
    {"PACMS_\r", false, switch_maintenance, -1, {switch_pacms, no, no}},
    {"PACFS_\r", false, switch_faults, -1, {switch_pacfs, no, no}},
    {"ASR_\r", false, comm_value, address, {switch_asr, no, no}},
    {"BR_\r", false, comm_value, baud_rate, {switch_br, no, no}},
    {"PS_\r", false, comm_value, parity, {switch_ps, no, no}},
    {"LM_\r", false, comm_value, lock, {switch_lm, no, no}},
}};

// SEL_ waits long: it reads three pre-selects.
inline constexpr std::array<query, 15> transceiver_queries{{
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

}  // namespace detail

// The CPX-880 redundancy switch unit (unit 0).
inline constexpr device_type switch_unit_type{"CPX-880", detail::switch_queries, detail::fast_times,
                                              detail::slow_times, detail::refusal_ticks};
// The MVX-7700 transceiver: unit A and unit B, or the single transceiver.
inline constexpr device_type transceiver_type{"MVX-7700", detail::transceiver_queries, detail::fast_times,
                                              detail::slow_times, detail::refusal_ticks};

constexpr const device_type& device_type_of(int unit) { return unit == 0 ? switch_unit_type : transceiver_type; }

// The countdown of an answer from `type` at the line rate of `user_br`.
constexpr std::uint32_t answer_ticks(const device_type& type, bool long_answer, int user_br) {
  const answer_times& times = slow_rate(user_br) ? type.at_slow_rates : type.at_fast_rates;
  return long_answer ? times.long_answer : times.answer;
}

}  // namespace tarvok::link
