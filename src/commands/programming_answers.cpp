#include "commands/programming_answers.h"

#include <algorithm>

#include "setup/leading_decimal.h"
#include "state/field_tables.h"

namespace tarvok::commands {
namespace {

using state::field_table;
using state::switch_unit;

constexpr std::string_view preselect_idle = "NO  ";
constexpr std::string_view comm_idle = "NO ";
constexpr int rf_field = 1;
constexpr int sel_field = 5;

bool all_digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool fits(const state::field_entry& entry, const std::string& value) {
  return value.size() <= static_cast<std::size_t>(entry.max_len);
}

// The line the PC talks on is the switch unit's, or the single transceiver's.
bool pc_line_device(const answer_parts& p, int unit) {
  return unit == (p.pc.config.setup.redundant_flag == 1 ? switch_unit : state::unit_a);
}

void store(state::field_entry& entry, std::string_view text) {
  entry.value = std::string(text);
  entry.shown = false;
}

// A new up-converter frequency switches the transmitter off at the device.
bool status_answer(const answer_parts& p, const field_target& t, std::string& value) {
  state::field_entry& entry = p.devices.status_fields[static_cast<std::size_t>(t.unit)][static_cast<std::size_t>(t.field)];
  if (!fits(entry, value)) return false;
  if (t.unit != switch_unit && t.field == state::status_ucf) {
    store(p.devices.status_fields[static_cast<std::size_t>(t.unit)][rf_field], "OFF");
  } else if (t.unit != switch_unit && t.field == sel_field) {
    p.polls.pacos_reread = t.unit;  // read what the pre-select loaded
  } else if (t.unit == switch_unit && (t.field == state::status_asa || t.field == state::status_asb)) {
    const int transceiver = t.field == state::status_asa ? state::unit_a : state::unit_b;
    p.devices.comm_fields[static_cast<std::size_t>(transceiver)][state::comm_address].value = value;
  }
  store(entry, value);
  return true;
}

// An accepted command puts the field back to NO and reads the unit's
// pre-selects next, so the page shows what the unit now holds.
bool preselect_answer(const answer_parts& p, const field_target& t, std::string& value) {
  state::field_entry& entry =
      p.devices.preselect_fields[static_cast<std::size_t>(t.unit)][static_cast<std::size_t>(t.field)];
  if (!fits(entry, value)) return false;
  value = preselect_idle;
  store(entry, value);
  polling::poll_transceiver_next(p.sched, t.unit);
  return true;
}

bool comm_answer(const answer_parts& p, const field_target& t, std::string& value) {
  state::field_entry& entry = p.devices.comm_fields[static_cast<std::size_t>(t.unit)][static_cast<std::size_t>(t.field)];
  state::unit_state& device = p.devices.units[static_cast<std::size_t>(t.unit)];
  // A locked unit's switch settings are not taken, whatever it answers.
  if (device.locked && (t.field == state::comm_rsw || t.field == state::comm_lfe)) value += "  ";
  if (!fits(entry, value)) return false;
  // Frames are addressed with the field's text: only a number may go there.
  if (t.field == state::comm_address && (value.empty() || !all_digits(value))) return false;
  switch (t.field) {
    case state::comm_address:
      // user_addr names the switch unit (or the single transceiver): a
      // transceiver behind the switch keeps it where it is.
      if (pc_line_device(p, t.unit)) p.pc.config.setup.user_addr = setup::leading_decimal(value);
      break;
    case state::comm_baud_rate:
      if (pc_line_device(p, t.unit)) link::follow_baud_rate(p.pc, value);
      break;
    case state::comm_parity:
      if (pc_line_device(p, t.unit)) link::follow_parity(p.pc, link::parity_index(value));
      break;
    case state::comm_lock: device.locked = value.starts_with('L'); break;
    case state::comm_clna:
    case state::comm_chpa: value = comm_idle; break;
    default: break;
  }
  store(entry, value);
  return true;
}

}  // namespace

bool take_confirmed_value(const answer_parts& p, const field_target& t, std::string& value) {
  if (state::field_at(p.devices, t.table, t.unit, t.field) == nullptr) return false;
  switch (t.table) {
    case field_table::status: return status_answer(p, t, value);
    case field_table::preselect: return preselect_answer(p, t, value);
    case field_table::comm: return comm_answer(p, t, value);
    case field_table::none: break;
  }
  return false;
}

namespace {

// The text from before, as an edit commits it: up to its first blank.
std::string committed(std::string_view before) { return std::string(before.substr(0, before.find(' '))); }

}  // namespace

std::string answer_value(std::string_view answer) {
  const std::size_t underscore = answer.find('_');
  if (underscore == std::string_view::npos) return {};
  std::string_view value = answer.substr(underscore + 1);
  value = value.substr(0, value.find('\r'));
  return std::string(value.substr(0, answer_value_capacity));
}

result take_programming_answer(const answer_parts& p, const field_target& t, std::string_view answer,
                               std::string_view before) {
  std::string value = answer_value(answer);
  const bool has_value = answer.find('_') != std::string_view::npos;
  if (has_value && take_confirmed_value(p, t, value)) return {outcome::confirmed, value, ""};
  if (state::field_entry* entry = state::field_at(p.devices, t.table, t.unit, t.field)) {
    entry->value = committed(before);
    entry->shown = false;
  }
  const bool locked = p.devices.units[static_cast<std::size_t>(t.unit)].locked;
  return {locked ? outcome::locked : outcome::refused, value, ""};
}

}  // namespace tarvok::commands
