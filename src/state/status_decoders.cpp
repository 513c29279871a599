/*
 * Turns the answers of the switch unit and the transceivers into the texts of the status and
 * comm/util tables. Equipment answers set a unit's status text and flags, and the returned update
 * tells the caller which units took a new one. Operating and maintenance answers are strings of
 * hex digits in which each value has a fixed position; each group is checked with has_group first,
 * so one that is lacking leaves its field as it was. Error answers change nothing.
 */
#include "state/status_decoders.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "link/line_rates.h"
#include "state/change_rules.h"
#include "state/conversions.h"
#include "state/field_tables.h"

namespace tarvok::state {
namespace {

// An ET answer of 13 characters or fewer is not taken.
constexpr std::size_t shortest_equipment_answer = 14;

// Both equipment decoders ask this before they touch the state, so a refused answer returns an
// update as it was constructed.
bool is_equipment_answer(std::string_view answer) {
  return !is_error_answer(answer) && answer.size() >= shortest_equipment_answer;
}

// substr throws when the position is past the end; the clamp gives an empty view instead, as for a
// mark that is the answer's last character.
std::string_view from(std::string_view text, std::size_t pos) { return text.substr(std::min(pos, text.size())); }

// The line that starts `skip` characters after the first `mark`, if the mark is there.
bool line_after_mark(std::string_view answer, char mark, std::size_t skip, std::string_view& line) {
  // The skip counts from the mark itself: in "A - NONE" the A is at 0 and a skip of 4 lands on the
  // N. Without the mark, line keeps its former value.
  const auto at = answer.find(mark);
  if (at == std::string_view::npos) return false;
  line = first_line(from(answer, at + skip));
  return true;
}

// Any equipment text counts as proof that the unit is there, so it also ends the no-communication
// state. The text is cut to status_text_capacity first, and identity gets the same cut text.
void take_status_text(device_state& state, equipment_update& update, int unit, std::string_view text) {
  state.units[unit].status_text = std::string(text.substr(0, status_text_capacity));
  state.units[unit].no_comm = false;
  state.units[unit].ever_answered = true;
  state.units[unit].identity = state.units[unit].status_text;
  update.taken[unit] = true;
}

// State byte: bits 0 to 3 the positions and modes, bits 4 to 7 their not-available marks.
struct switch_position {
  int field;
  unsigned na_bit;
  unsigned set_bit;
  std::string_view when_set;
  std::string_view when_clear;
};

// State byte 0x21 gives "A" for field 0, "N/A" for field 1 because its mark 0x20 is set, "B" for
// field 2 and "MAN" for field 3. The mark wins over the position bit.
constexpr std::array<switch_position, 4> switch_positions = {{
    {0, 0x10, 0x01, "A", "B"},
    {1, 0x20, 0x02, "AUTO", "MAN"},
    {2, 0x40, 0x04, "A", "B"},
    {3, 0x80, 0x08, "AUTO", "MAN"},
}};

// The digit in the answer is the index: 0 EV, 1 OD, 2 NO.
constexpr std::array<std::string_view, 3> parity_texts = {"EV", "OD", "NO"};

void store_switch_positions(status_row& row, int state_byte) {
  const auto bits = static_cast<unsigned>(state_byte);
  for (const auto& p : switch_positions) {
    const std::string_view text = (bits & p.na_bit) ? "N/A" : (bits & p.set_bit) ? p.when_set : p.when_clear;
    store_choice(row[p.field], text);
  }
}

// The switch unit's record of a transceiver's address also addresses our frames to it.
void store_unit_address(device_state& state, std::string_view value, std::size_t pos, int field, int unit) {
  if (!has_group(value, pos, 2)) return;
  const std::string text = byte_decimal(hex_pair(value.substr(pos, 2)));
  // The comm/util address is copied only when store_text returns true for the status field.
  if (store_text(state.status_fields[switch_unit][field], text)) copy_text(state.comm_fields[unit][comm_address], text);
}

template <std::size_t N>
void select_text(field_entry& entry, std::string_view value, std::size_t pos, const std::array<std::string_view, N>& texts) {
  if (!has_group(value, pos, 1)) return;
  const int index = hex_digit(value[pos]);
  // A digit without a text leaves the entry alone: for parity, 1 selects "OD" and 7 selects
  // nothing.
  if (index >= 0 && index < static_cast<int>(N)) copy_text(entry, texts[index]);
}

void select_rate_text(field_entry& entry, std::string_view value, std::size_t pos) {
  if (!has_group(value, pos, 1)) return;
  // An empty text means the digit has no rate to show, and the field keeps its old one.
  if (const std::string text = link::rate_field_text(hex_digit(value[pos])); !text.empty()) copy_text(entry, text);
}

// Takes two digits, the baud rate at pos and the parity right after it.
void store_line_settings(device_state& state, std::string_view value, std::size_t pos, int unit) {
  select_rate_text(state.comm_fields[unit][comm_baud_rate], value, pos);
  select_text(state.comm_fields[unit][comm_parity], value, pos + 1, parity_texts);
}

struct voltage {
  std::size_t pos;
  int field;
  unsigned factor;
};

// Digit position, status field and thousandths of a volt per step. The fields are those from
// status_first_voltage to status_last_voltage.
constexpr std::array<voltage, 4> voltages = {{{0, 6, 69}, {2, 7, 69}, {4, 8, 39}, {6, 9, 213}}};

std::string volt_text(int group, unsigned factor) {
  // The devices' own 16-bit arithmetic: garbage digits wrap instead of growing.
  const auto product = static_cast<std::uint16_t>(static_cast<unsigned>(group) * factor);
  // The division leaves tenths of a volt: group AE is 174, times 69 is 12006, which gives 120 for
  // 12.0 V. Two proper hex digits cannot wrap, as 255 times 213 is 54315.
  return insert_point(std::to_string(product / 100));
}

// All bits set marks a value the unit cannot give. It has to be recognised on its own, or it would
// be scaled and shown as a reading.
constexpr int frequency_not_available = 0xFFFF;
constexpr int byte_not_available = 0xFF;

void store_frequency(field_entry& entry, std::string_view value, std::size_t pos) {
  if (!has_group(value, pos, 4)) return;
  const int v = hex_quad(value.substr(pos, 4));
  if (v == frequency_not_available) {
    store_choice(entry, "N/A    ");
    return;
  }
  // Steps of 125 kHz from 10000 MHz: group 2710 is 10000, and 90000 times 125 is 11250000 kHz, or
  // 11250.000 MHz. The highest group, FFFE, gives 18191.750, which still fits nine characters.
  const std::int32_t khz = (static_cast<std::int32_t>(v) + 80000) * 125;
  store_text(entry, insert_point(std::to_string(khz)));
}

// Tenths of a dB with one decimal. A DCA of 100 dB or more (a group of 200 or
// more) would need five characters in a four-character field; it shows in whole
// dB instead ("127"), dropping only the half dB.
std::string attenuation_text(int tenths) {
  if (tenths >= 1000) return std::to_string(tenths / 10);
  return insert_point(std::to_string(tenths));
}

// Group 64 is 100 steps: 10.0 dB at one tenth a step, 50.0 dB at five. The not-available test
// looks at the raw group, before scaling.
void store_attenuation(field_entry& entry, std::string_view value, std::size_t pos, int tenths_per_step) {
  if (!has_group(value, pos, 2)) return;
  const int v = hex_pair(value.substr(pos, 2));
  if (v == byte_not_available) {
    store_choice(entry, "N/A");
    return;
  }
  store_text(entry, attenuation_text(v * tenths_per_step));
}

// The highest bit set decides and bit 0 has no say: 6 is "ON", 3 is "WRM" and 1 is "OFF".
std::string_view rf_text(int d) {
  if (d >= 8) return "N/A";
  if (d >= 4) return "ON";
  if (d >= 2) return "WRM";
  return "OFF";
}

// Read like the RF digit, highest bit first: 5 is "2", and 1 is "NONE".
std::string_view selected_preselect_text(int d) {
  if (d >= 8) return "3";
  if (d >= 4) return "2";
  if (d >= 2) return "1";
  return "NONE";
}

// The functions passed here return a text for every int, so the digit needs no range check.
void store_digit_choice(field_entry& entry, std::string_view value, std::size_t pos, std::string_view (*text_of)(int)) {
  if (has_group(value, pos, 1)) store_choice(entry, text_of(hex_digit(value[pos])));
}

void store_temperature(field_entry& entry, std::string_view value, std::size_t pos) {
  if (!has_group(value, pos, 2)) return;
  // The unit sends degrees plus 50: 4B is 75, shown as 25, and 00 is -50. The results run from -50
  // to 204 and so fit three characters.
  const int t = hex_pair(value.substr(pos, 2)) - 50;
  if (t == byte_not_available - 50) {
    store_choice(entry, "N/A");
    return;
  }
  store_text(entry, std::to_string(t));
}

}  // namespace

// One answer can bring texts for all three units. A transceiver reported as NONE is not marked as
// taken and keeps its former text and flags.
equipment_update decode_switch_equipment(device_state& state, std::string_view answer) {
  equipment_update update;
  if (!is_equipment_answer(answer)) return update;
  std::string_view line;
  if (line_after_mark(answer, '-', 2, line)) {
    take_status_text(state, update, switch_unit, line);
    // The dispatcher acts on this only with an answer for which operating_read is set, and then
    // clears it, so the request can wait through other answers.
    state.refresh_edit_request = true;
  }
  // "A - NONE" (or B): the switch unit cannot reach that transceiver.
  if (line_after_mark(answer, 'A', 4, line) && !line.starts_with('N')) take_status_text(state, update, unit_a, line);
  if (line_after_mark(answer, 'B', 4, line) && !line.starts_with('N')) take_status_text(state, update, unit_b, line);
  return update;
}

equipment_update decode_unit_equipment(device_state& state, std::string_view answer, int polled_unit) {
  equipment_update update;
  if (!is_equipment_answer(answer) || !has_value_part(answer)) return update;
  const int unit = transceiver_row(polled_unit);
  take_status_text(state, update, unit, answer_line(answer));
  // Only unit A's answer asks for the edit buffers to be loaded again; unit B's does not.
  if (unit == unit_a) state.refresh_edit_request = true;
  return update;
}

// Digits 0 and 1 are the state byte, 2 to 5 the two transceiver addresses, 6 and 7 unit A's rate
// and parity, 8 and 9 unit B's.
void decode_switch_operating(device_state& state, std::string_view answer) {
  if (is_error_answer(answer)) return;
  const std::string_view value = answer_value(answer);
  if (has_group(value, 0, 2)) store_switch_positions(state.status_fields[switch_unit], hex_pair(value.substr(0, 2)));
  store_unit_address(state, value, 2, status_asa, unit_a);
  store_unit_address(state, value, 4, status_asb, unit_b);
  // After a six-digit value position 6 holds the carriage return, which selects nothing.
  store_line_settings(state, value, 6, unit_a);
  store_line_settings(state, value, 8, unit_b);
}

// Four digit pairs, each checked by itself, so a short answer still updates the voltages it
// contains.
void decode_switch_maintenance(device_state& state, std::string_view answer) {
  if (is_error_answer(answer)) return;
  const std::string_view value = answer_value(answer);
  for (const auto& v : voltages) {
    if (has_group(value, v.pos, 2)) store_text(state.status_fields[switch_unit][v.field], volt_text(hex_pair(value.substr(v.pos, 2)), v.factor));
  }
}

// The answer's order is not the row's: UCF at digit 0, DCF at 4, UCA at 8, DCA at 10, the RF digit
// at 12 and the selected pre-select at 13.
void decode_unit_operating(device_state& state, std::string_view answer, int polled_unit) {
  if (is_error_answer(answer)) return;
  const std::string_view value = answer_value(answer);
  status_row& row = state.status_fields[transceiver_row(polled_unit)];
  store_frequency(row[0], value, 0);
  store_frequency(row[3], value, 4);
  store_attenuation(row[2], value, 8, 1);
  store_attenuation(row[4], value, 10, 5);
  store_digit_choice(row[1], value, 12, rf_text);
  store_digit_choice(row[5], value, 13, selected_preselect_text);
}

// Digits 0 and 1 are UCT, 2 and 3 DCT.
void decode_unit_maintenance(device_state& state, std::string_view answer, int polled_unit) {
  if (is_error_answer(answer)) return;
  const std::string_view value = answer_value(answer);
  status_row& row = state.status_fields[transceiver_row(polled_unit)];
  store_temperature(row[6], value, 0);
  store_temperature(row[7], value, 2);
}

}  // namespace tarvok::state
