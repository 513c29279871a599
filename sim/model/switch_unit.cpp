/*
 * Answers commands addressed to the switch unit and lets its state be set directly. handle_switch
 * runs a command through one table of rows, whose handlers read or change the shared Equipment,
 * with automatic switching before and after; set_switch uses the same table once its own special
 * cases are ruled out. Much here turns on the difference between a unit's own link and the
 * switch's record of it: reachable compares the two, programming an address can change both, and a
 * search copies the link into the record.
 */
#include "model/switch_unit.h"

#include <cctype>
#include <chrono>
#include <cstdlib>

#include "model/automatic_switching.h"
#include "model/values.h"

namespace sim {

namespace {

using State = Equipment;
using Row = CommandRow<State>;

constexpr Time equipment_query_time = std::chrono::milliseconds(300);
constexpr Time unit_search_time = std::chrono::milliseconds(1500);

// Tenths of a volt per 100 counts of XVA, XVB, +5 V and +32 V.
constexpr std::array<int, 4> volt_factors{69, 69, 39, 213};
// The order must match volt_factors and SwitchState::voltages, because set_voltage uses one index
// for all three.
constexpr std::array<std::string_view, 4> voltage_names{"XVA", "XVB", "P05", "P32"};

const SwitchState& sw(const State& e) { return e.switch_unit; }
SwitchState& sw(State& e) { return e.switch_unit; }

Reply value(std::string text) { return {std::move(text), {}, {}}; }

std::string unit_letter(std::size_t unit) { return unit == 0 ? "A" : "B"; }

std::string unit_type_text(const State& e, std::size_t unit) {
  // A unit that is present but recorded with the wrong link also shows as NONE.
  return reachable(e, unit) ? std::string(transceiver_equipment_type()) : "NONE";
}

std::string equipment_type(const State& e) {
  return "- CPX-880 V1.0\rA - " + unit_type_text(e, 0) + "\rB - " + unit_type_text(e, 1);
}

// The low four bits give positions and modes, the high four what is not available. With both paths
// on A and automatic the byte is 0x0F; if ULS is not available as well, it is 0x1F.
unsigned state_byte(const SwitchState& s) {
  const auto& na = s.not_available;
  return (s.uplink_on_a ? 0x01u : 0u) | (s.uplink_auto ? 0x02u : 0u) | (s.downlink_on_a ? 0x04u : 0u) |
         (s.downlink_auto ? 0x08u : 0u) | (na.contains("ULS") ? 0x10u : 0u) | (na.contains("ULM") ? 0x20u : 0u) |
         (na.contains("DLS") ? 0x40u : 0u) | (na.contains("DLM") ? 0x80u : 0u);
}

// A rate outside the table is reported as index 0, the same as 9600.
std::string record_line_digits(const Link& record) {
  return hex_digits(static_cast<unsigned>(rate_index(record.line.baud).value_or(0)), 1) +
         hex_digits(static_cast<unsigned>(parity_index(record.line.parity)), 1);
}

std::string operating_status(const State& e) {
  const auto& s = sw(e);
  return hex_digits(state_byte(s), 2) + hex_digits(static_cast<unsigned>(s.records[0].address), 2) +
         hex_digits(static_cast<unsigned>(s.records[1].address), 2) + record_line_digits(s.records[0]) +
         record_line_digits(s.records[1]);
}

std::string maintenance_status(const State& e) {
  std::string text;
  for (auto b : sw(e).voltages) text += hex_digits(b, 2);
  return text;
}

// A bad value returns before the flag is touched, so a refused command leaves the position as it
// was.
Reply program_side(bool& on_a, std::string_view v) {
  if (v != "A" && v != "B") return error_reply(ErrorCode::out_of_range);
  on_a = v == "A";
  return value(std::string(v));
}

Reply program_mode(bool& automatic, std::string_view v) {
  if (v != "AUTO" && v != "MAN") return error_reply(ErrorCode::out_of_range);
  automatic = v == "AUTO";
  return value(std::string(v));
}

std::string side_text(bool on_a) { return on_a ? "A" : "B"; }
std::string mode_text(bool automatic) { return automatic ? "AUTO" : "MAN"; }

Reply program_unit_address(State& e, std::size_t unit, std::string_view v) {
  const auto address = parse_address(v);
  if (!address) return error_reply(ErrorCode::out_of_range);
  // This test must come before the record changes, since reachable() compares the unit's link with
  // that record. When the unit is not reachable, only the record moves, which can restore contact:
  // a unit at 11 recorded at 13 matches again after 11 is programmed, if the line settings agree.
  if (reachable(e, unit)) e.units[unit].comm.link.address = *address;
  sw(e).records[unit].address = *address;
  return value(std::to_string(*address));
}

// Finds a unit whatever the record says, because it looks at the unit itself, and then overwrites
// the record with the link found. A silenced unit leaves the record alone but costs the same
// search time.
Reply search_unit(State& e, std::string_view v) {
  if (v != "A" && v != "B") return error_reply(ErrorCode::out_of_range);
  const std::size_t unit = v == "A" ? 0 : 1;
  const auto& found = e.units[unit];
  if (found.silenced) return {"Unable to find unit " + unit_letter(unit), unit_search_time, {}};
  sw(e).records[unit] = found.comm.link;
  const auto& link = found.comm.link;
  return {"Address = " + std::to_string(link.address) + "\rRate = " + std::to_string(link.line.baud) +
              "\rPar = " + std::string(parity_code(link.line.parity)),
          unit_search_time,
          {}};
}

// The handlers receive the Equipment on each call and hold no state, so one table serves any
// number of installations.
const std::array<Row, 15> rows{{
    {.mnemonic = "ET", .query = equipment_type, .program = nullptr, .query_time = equipment_query_time},
    {"PACOS", operating_status, nullptr},
    {"PACMS", maintenance_status, nullptr},
    {"PACFS", [](const State& e) { return encode_status(switch_status_items(), sw(e).faults, sw(e).not_available); },
     nullptr},
    {"ULS", [](const State& e) { return side_text(sw(e).uplink_on_a); },
     [](State& e, std::string_view v) { return program_side(sw(e).uplink_on_a, v); }},
    {"DLS", [](const State& e) { return side_text(sw(e).downlink_on_a); },
     [](State& e, std::string_view v) { return program_side(sw(e).downlink_on_a, v); }},
    {"ULM", [](const State& e) { return mode_text(sw(e).uplink_auto); },
     [](State& e, std::string_view v) { return program_mode(sw(e).uplink_auto, v); }},
    {"DLM", [](const State& e) { return mode_text(sw(e).downlink_auto); },
     [](State& e, std::string_view v) { return program_mode(sw(e).downlink_auto, v); }},
    {"ASA", [](const State& e) { return std::to_string(sw(e).records[0].address); },
     [](State& e, std::string_view v) { return program_unit_address(e, 0, v); }},
    {"ASB", [](const State& e) { return std::to_string(sw(e).records[1].address); },
     [](State& e, std::string_view v) { return program_unit_address(e, 1, v); }},
    address_row<State>("ASR"),
    rate_row<State>(),
    parity_row<State>(),
    lock_row<State>(),
    {"POLL", nullptr, search_unit},
}};

// The byte whose reading comes closest to the wanted tenths of a volt.
std::uint8_t byte_for_tenths(Milli tenths, int factor) {
  // Integer division lets neighbouring bytes read the same, and the strict comparison keeps the
  // lowest. For 12.0 V on XVA, 120 tenths at factor 69, both 174 and 175 read 120, so 174 is
  // chosen. A wish above the range ends at the top reading: 30.0 V on XVA gives 254, the first
  // byte that reads 17.5 V.
  int best = 0;
  for (int b = 1; b <= 255; ++b)
    if (std::llabs(b * factor / 100 - tenths) < std::llabs(best * factor / 100 - tenths)) best = b;
  return static_cast<std::uint8_t>(best);
}

std::optional<std::uint8_t> parse_voltage(std::string_view v, int factor) {
  // The point decides how the text is read: "12.0" is volts, while "12" is the hexadecimal byte
  // 0x12.
  if (v.find('.') != std::string_view::npos) {
    const auto volts = parse_milli(v);
    if (!volts) return std::nullopt;
    // parse_milli gives thousandths, so 12.0 V arrives as 12000 and becomes 120 tenths.
    return byte_for_tenths(*volts / 100, factor);
  }
  if (v.size() != 2) return std::nullopt;
  unsigned b = 0;
  for (char c : v) {
    const auto digit = std::string_view("0123456789ABCDEF").find(static_cast<char>(std::toupper(c)));
    if (digit == std::string_view::npos) return std::nullopt;
    b = b * 16 + static_cast<unsigned>(digit);
  }
  return static_cast<std::uint8_t>(b);
}

// nullopt means the mnemonic is no voltage and the caller should try elsewhere; a voltage with a
// bad value gets an error reply instead, which ends the search.
std::optional<Reply> set_voltage(SwitchState& s, std::string_view mnemonic, std::string_view v) {
  for (std::size_t i = 0; i < voltage_names.size(); ++i) {
    if (voltage_names[i] != mnemonic) continue;
    const auto b = parse_voltage(v, volt_factors[i]);
    if (!b) return error_reply(ErrorCode::out_of_range);
    s.voltages[i] = *b;
    return value(hex_digits(*b, 2));
  }
  return std::nullopt;
}

// Unlike program_unit_address, this leaves the unit's own link alone, so a new address here can
// make a reachable unit unreachable.
std::optional<Reply> set_record_address(SwitchState& s, std::string_view mnemonic, std::string_view v) {
  if (mnemonic != "ASA" && mnemonic != "ASB") return std::nullopt;
  const auto address = parse_address(v);
  if (!address) return error_reply(ErrorCode::out_of_range);
  s.records[mnemonic == "ASA" ? 0 : 1].address = *address;
  return value(std::to_string(*address));
}

}  // namespace

CommSettings& comm_of(Equipment& e) { return e.switch_unit.comm; }
const CommSettings& comm_of(const Equipment& e) { return e.switch_unit.comm; }

bool reachable(const Equipment& e, std::size_t unit) {
  const auto& u = e.units[unit];
  return !u.silenced && u.comm.link == e.switch_unit.records[unit];
}

Reply handle_switch(Equipment& equipment, const Command& command) {
  // Moves already due happen first, so a query such as ULS reports the position after them.
  switch_automatically(equipment);
  const auto& s = equipment.switch_unit;
  Reply reply = dispatch<State>(rows, equipment, command, {s.comm.locked, s.not_available});
  switch_automatically(equipment);  // the answer confirms the command; the switch may move after it
  return reply;
}

Reply set_switch(Equipment& equipment, std::string_view mnemonic, std::string_view v) {
  auto& s = equipment.switch_unit;
  if (auto reply = set_voltage(s, mnemonic, v)) return *reply;
  // This has to come before the table, whose ASA and ASB rows would also change the address of a
  // reachable unit.
  if (auto reply = set_record_address(s, mnemonic, v)) return *reply;
  return set_by_row<State>(rows, equipment, mnemonic, v);
}

}  // namespace sim
