/*
 * Simulates one transceiver's command set as a table of commands over a state struct.
 * handle_transceiver hands a command to dispatch together with the row table, whose functions
 * either format a value from the state or check an argument, store it and answer with what was
 * accepted. set_transceiver changes the same state by mnemonic and handles the two temperatures
 * itself, because they have no rows. Values are kept as integer thousandths, and the packed status
 * answers turn them into fixed-width hex codes. A function that refuses its argument leaves the
 * state untouched.
 */
#include "model/transceiver.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace sim {

namespace {

using State = TransceiverState;
using Row = CommandRow<State>;

// The limits keep every code below the all-F text that stands for not available: 18'191'750 / 125
// - 80'000 is 65'534, hex FFFE, and both attenuation maxima give 254, hex FE.
constexpr SteppedRange frequency_range{10'000'000, 18'191'750, 125};
constexpr SteppedRange up_attenuation_range{0, 25'400, 100};
constexpr SteppedRange down_attenuation_range{0, 127'000, 500};
constexpr Milli frequency_code_offset = 80'000;
constexpr int temperature_offset = 50;
constexpr Time preselect_load_time = std::chrono::milliseconds(200);

std::string frequency_text(Milli f) { return format_milli(f, 3); }
std::string attenuation_text(Milli a) { return format_milli(a, 1); }
std::string on_off_text(bool on) { return on ? "ON" : "OFF"; }

std::string rf_text(RfState rf) {
  switch (rf) {
    case RfState::off: return "OFF";
    case RfState::warming: return "WRM";
    case RfState::on: return "ON";
  }
  return "OFF";
}

int rf_digit(RfState rf) {
  switch (rf) {
    case RfState::off: return 0;
    case RfState::warming: return 2;
    case RfState::on: return 4;
  }
  return 0;
}

bool na(const State& s, std::string_view name) { return s.not_available.contains(name); }

// An unavailable value fills its whole width with F, so the fields after it keep their positions.
std::string hex_or_na(const State& s, std::string_view name, unsigned value, int width) {
  return na(s, name) ? std::string(static_cast<std::size_t>(width), 'F') : hex_digits(value, width);
}

// Packs 14 hex digits without separators. In the default state 14'250'000 / 125 - 80'000 = 34'000
// gives 84D0, 11'950'000 gives 3CF0, the attenuations 10'500 and 5'000 give 69 and 0A, RF on gives
// 4 and preset 1 gives 2: 84D03CF0690A42.
std::string operating_status(const State& s) {
  const auto& c = s.current;
  // One bit for each preset, starting at bit 1: presets 1, 2 and 3 give 2, 4 and 8.
  const int sel_digit = s.selected_preset == 0 ? 0 : 1 << s.selected_preset;
  return hex_or_na(s, "UCF", static_cast<unsigned>(c.ucf / 125 - frequency_code_offset), 4) +
         hex_or_na(s, "DCF", static_cast<unsigned>(c.dcf / 125 - frequency_code_offset), 4) +
         hex_or_na(s, "UCA", static_cast<unsigned>(c.uca / 100), 2) +
         hex_or_na(s, "DCA", static_cast<unsigned>(c.dca / 500), 2) +
         (na(s, "RF") ? std::string("8") : hex_digits(static_cast<unsigned>(rf_digit(s.rf)), 1)) +
         hex_digits(static_cast<unsigned>(sel_digit), 1);
}

// The offset makes temperatures below zero encodable: 38 °C becomes 88, hex 58. Clamping at 254
// keeps a high reading from looking like the FF of an unavailable one.
std::string temperature_code(const State& s, std::string_view name, int celsius) {
  return hex_or_na(s, name, static_cast<unsigned>(std::clamp(celsius + temperature_offset, 0, 254)), 2);
}

std::string maintenance_status(const State& s) {
  return temperature_code(s, "UCT", s.up_temperature) + temperature_code(s, "DCT", s.down_temperature);
}

// Both forms end in CR, the empty preset's too, so presets_text can drop exactly one character at
// the end.
std::string preset_text(const std::optional<FrequencySet>& set) {
  if (!set) return "None\r";
  return "UCF=" + frequency_text(set->ucf) + "\rDCF=" + frequency_text(set->dcf) + "\rUCA=" +
         attenuation_text(set->uca) + "\rDCA=" + attenuation_text(set->dca) + "\r";
}

std::string presets_text(const State& s) {
  std::string text;
  for (std::size_t k = 0; k < s.presets.size(); ++k)
    text += (k == 0 ? "" : " ") + std::to_string(k + 1) + " " + preset_text(s.presets[k]);
  text.pop_back();  // the answer's own CR ends the last set
  return text;
}

std::string programmed_text(const State& s) {
  std::string text;
  for (std::size_t k = 0; k < s.presets.size(); ++k)
    text += (k == 0 ? "" : " ") + std::to_string(k + 1) + (s.presets[k] ? " YES" : " NO");
  return text;
}

// Takes exactly one character, '1' to '3', and gives the array index 0 to 2. The bound is written
// out here and has to change together with the size of presets.
std::optional<std::size_t> preset_index(std::string_view value) {
  if (value.size() != 1 || value[0] < '1' || value[0] > '3') return std::nullopt;
  return static_cast<std::size_t>(value[0] - '1');
}

Reply value(std::string text) { return {std::move(text), {}, {}}; }

// The target is written only once range and step have been checked. The answer shows the stored
// number, not the text received: "14250.5" is answered with "14250.500".
Reply program_frequency(Milli& target, std::string_view v) {
  const auto f = parse_stepped(v, frequency_range);
  if (!f) return error_reply(ErrorCode::out_of_range);
  target = *f;
  return value(frequency_text(*f));
}

Reply program_attenuation(Milli& target, std::string_view v, SteppedRange range) {
  const auto a = parse_stepped(v, range);
  if (!a) return error_reply(ErrorCode::out_of_range);
  target = *a;
  return value(attenuation_text(*a));
}

Reply program_on_off(bool& target, std::string_view v) {
  if (v != "ON" && v != "OFF") return error_reply(ErrorCode::out_of_range);
  target = v == "ON";
  return value(on_off_text(target));
}

// An accepted uplink frequency turns RF off, even when it equals the old one. A refusal is
// recognised by the leading '?' of the reply, so this depends on the form of the error text.
Reply program_up_frequency(State& s, std::string_view v) {
  Reply reply = program_frequency(s.current.ucf, v);
  if (!reply.value.starts_with('?')) s.rf = RfState::off;
  return reply;
}

Reply program_rf(State& s, std::string_view v) {
  constexpr std::array<RfState, 3> states{RfState::on, RfState::off, RfState::warming};
  // Comparing with rf_text keeps the accepted words the same as the reported ones.
  for (auto rf : states)
    if (v == rf_text(rf)) {
      s.rf = rf;
      return value(rf_text(rf));
    }
  return error_reply(ErrorCode::out_of_range);
}

// Copies the stored set into current, so later changes to current do not alter the preset. The
// reply carries the 200 ms load time, which value() leaves at its default.
Reply select_preset(State& s, std::string_view v) {
  const auto k = preset_index(v);
  if (!k) return error_reply(ErrorCode::out_of_range);
  if (!s.presets[*k]) return error_reply(ErrorCode::not_programmed);
  s.current = *s.presets[*k];
  s.selected_preset = static_cast<int>(*k) + 1;
  return {std::string(v), preselect_load_time, {}};
}

Reply store_preset(State& s, std::string_view v) {
  const auto k = preset_index(v);
  if (!k) return error_reply(ErrorCode::out_of_range);
  // Overwrites what the preset held; the selection stays as it was.
  s.presets[*k] = s.current;
  return value(std::string(v));
}

// Clearing the selected preset sets the selection to 0 while current keeps its values. Clearing an
// empty preset succeeds as well.
Reply clear_preset(State& s, std::string_view v) {
  const auto k = preset_index(v);
  if (!k) return error_reply(ErrorCode::out_of_range);
  s.presets[*k].reset();
  if (s.selected_preset == static_cast<int>(*k) + 1) s.selected_preset = 0;
  return value(std::string(v));
}

Reply program_rsw(State& s, std::string_view v) {
  if (v != "DEP" && v != "INDEP") return error_reply(ErrorCode::out_of_range);
  s.rsw_dependent = v == "DEP";
  return value(std::string(v));
}

// Each row pairs a mnemonic with a function that reads the value and one that programs it; nullptr
// stands for the one a command lacks, as with CPGM, which has no reader. The array size is written
// out, so a further row needs a higher count to compile. The trailing names on RSW, LFE and LPE
// are the option names that not_available may hold.
const std::array<Row, 23> rows{{
    {"ET", [](const State&) { return std::string(transceiver_equipment_type()); }, nullptr},
    {"PACOS", operating_status, nullptr},
    {"PACMS", maintenance_status, nullptr},
    {"PACFS",
     [](const State& s) { return encode_status(transceiver_status_items(), s.faults, s.not_available); }, nullptr},
    {"UCF", [](const State& s) { return frequency_text(s.current.ucf); }, program_up_frequency},
    {"DCF", [](const State& s) { return frequency_text(s.current.dcf); },
     [](State& s, std::string_view v) { return program_frequency(s.current.dcf, v); }},
    {"UCA", [](const State& s) { return attenuation_text(s.current.uca); },
     [](State& s, std::string_view v) { return program_attenuation(s.current.uca, v, up_attenuation_range); }},
    {"DCA", [](const State& s) { return attenuation_text(s.current.dca); },
     [](State& s, std::string_view v) { return program_attenuation(s.current.dca, v, down_attenuation_range); }},
    {"RF", [](const State& s) { return rf_text(s.rf); }, program_rf},
    {"SEL", presets_text, select_preset},
    {"PGM", programmed_text, store_preset},
    {"CPGM", nullptr, clear_preset},
    address_row<State>("AS"),
    rate_row<State>(),
    parity_row<State>(),
    lock_row<State>(),
    {"RFJ", [](const State& s) { return on_off_text(s.rfj); },
     [](State& s, std::string_view v) { return program_on_off(s.rfj, v); }},
    {"RSW", [](const State& s) { return std::string(s.rsw_dependent ? "DEP" : "INDEP"); }, program_rsw, false, "RSW"},
    {"LFE", [](const State& s) { return on_off_text(s.lfe); },
     [](State& s, std::string_view v) { return program_on_off(s.lfe, v); }, false, "LFE"},
    {"LPE", [](const State& s) { return on_off_text(s.lpe); },
     [](State& s, std::string_view v) { return program_on_off(s.lpe, v); }, false, "LPE"},
    {"XFE", [](const State& s) { return on_off_text(s.xfe); },
     [](State& s, std::string_view v) { return program_on_off(s.xfe, v); }},
    {"CLNA", [](const State&) { return std::string(); }, nullptr, true},
    {"CHPA", [](const State&) { return std::string(); }, nullptr, true},
}};

Reply set_temperature(int& target, std::string_view v) {
  const auto t = parse_signed_milli(v);
  // Only whole degrees pass: "38" parses to 38'000 and is stored as 38, while "38.5" leaves a
  // remainder of 500. The limits -50 and 204 are the temperatures that encode as 0 and 254.
  if (!t || *t % 1000 != 0 || *t < -50'000 || *t > 204'000) return error_reply(ErrorCode::out_of_range);
  target = static_cast<int>(*t / 1000);
  return value(std::to_string(target));
}

}  // namespace

CommSettings& comm_of(TransceiverState& s) { return s.comm; }
const CommSettings& comm_of(const TransceiverState& s) { return s.comm; }

TransceiverState default_transceiver(Link link) {
  TransceiverState s;
  s.comm.link = link;
  return s;
}

std::string_view transceiver_equipment_type() { return "MVX-7700 V2.10"; }

Reply handle_transceiver(TransceiverState& state, const Command& command) {
  return dispatch<State>(rows, state, command, {state.comm.locked, state.not_available});
}

Reply set_transceiver(TransceiverState& state, std::string_view mnemonic, std::string_view v) {
  if (mnemonic == "UCT") return set_temperature(state.up_temperature, v);
  if (mnemonic == "DCT") return set_temperature(state.down_temperature, v);
  return set_by_row<State>(rows, state, mnemonic, v);
}

}  // namespace sim
