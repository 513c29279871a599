#include "commands/programming_frames.h"

#include <algorithm>
#include <array>

#include "devices/unit_slots.h"
#include "state/field_tables.h"

namespace tarvok::commands {
namespace {

using state::field_table;
using state::switch_unit;

constexpr int sel_field = 5;

// By field; the Address (field 0) is named by unit and configuration, and
// Acquire Comm? (field 3) programs nothing.
constexpr std::array<std::string_view, state::comm_field_count> comm_commands{
    "", "BR_", "PS_", "", "LM_", "RFJ_", "RSW_", "LFE_", "LPE_", "CLNA_", "CHPA_", "XFE_"};

bool all_digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view address_command(bool redundant, int unit) {
  if (unit == switch_unit) return "ASR_";
  if (!redundant) return "AS_";
  return unit == state::unit_a ? "ASA_" : "ASB_";
}

const std::string& address_text(const state::device_state& devices, int unit) {
  return devices.comm_fields[static_cast<std::size_t>(unit)][state::comm_address].value;
}

// While an address is being changed, the frame goes where the device still
// listens: its old address, or the switch unit that carries ASA_ and ASB_.
std::string frame_address(const state::device_state& devices, bool redundant, const field_target& t,
                          std::string_view before) {
  const bool new_address = t.table == field_table::comm && t.field == state::comm_address;
  if (!new_address) return address_text(devices, t.unit);
  if (t.unit == switch_unit || !redundant) return std::string(before);
  return address_text(devices, switch_unit);
}

void status_command(programming_frame& f, const state::field_entry& entry, const field_target& t) {
  const auto commands = devices::type_of(t.unit).status_commands;
  if (t.field < 0 || t.field >= static_cast<int>(commands.size())) return;
  f.command = std::string(commands[static_cast<std::size_t>(t.field)]) + entry.value;
  // Loading a pre-select takes the transceiver longer than a plain setting.
  f.long_timeout = t.unit != switch_unit && t.field == sel_field;
}

// Storing and clearing take the transceiver longer than a plain setting. The
// programmed mark changes as the command goes out, so the status page's SEL
// cycle follows it at once.
void preselect_command(programming_frame& f, state::device_state& devices, const state::field_entry& entry,
                       const field_target& t) {
  f.long_timeout = true;
  const int k = t.field / 6 + 1;
  const bool store = entry.value.find('P') != std::string::npos;
  const bool clear = !store && entry.value.find('C') != std::string::npos;
  if (!store && !clear) return;  // NO: the frame goes out without a command
  f.command = (store ? "PGM_" : "CPGM_") + std::to_string(k);
  devices.units[static_cast<std::size_t>(t.unit)].preset_programmed[static_cast<std::size_t>(k - 1)] = store;
}

void comm_command(programming_frame& f, state::field_entry& entry, bool redundant, const field_target& t,
                  std::string_view before) {
  switch (t.field) {
    case state::comm_address:
      if (all_digits(entry.value)) {
        f.command = std::string(address_command(redundant, t.unit)) + entry.value;
      } else {
        // A device told a non-digit address would be lost; the old one stays.
        entry.value = std::string(before);
        f.value_put_back = true;
      }
      return;
    case state::comm_acquire: entry.value = "NO "; return;
    case state::comm_clna:
    case state::comm_chpa:
      if (entry.value.starts_with('C')) f.command = comm_commands[static_cast<std::size_t>(t.field)];
      return;
    default: f.command = std::string(comm_commands[static_cast<std::size_t>(t.field)]) + entry.value; return;
  }
}

}  // namespace

programming_frame frame_for(state::device_state& devices, bool redundant, const field_target& t,
                            std::string_view before) {
  programming_frame f;
  f.unit = t.unit;
  f.address = frame_address(devices, redundant, t, before);
  state::field_entry* entry = state::field_at(devices, t.table, t.unit, t.field);
  if (entry == nullptr) return f;
  switch (t.table) {
    case field_table::status: status_command(f, *entry, t); break;
    case field_table::preselect: preselect_command(f, devices, *entry, t); break;
    case field_table::comm: comm_command(f, *entry, redundant, t, before); break;
    case field_table::none: break;
  }
  return f;
}

bool starts_search(const state::device_state& devices, const field_target& t) {
  if (t.table != field_table::comm || t.field != state::comm_acquire) return false;
  const state::field_entry& entry = devices.comm_fields[static_cast<std::size_t>(t.unit)][state::comm_acquire];
  return entry.value.starts_with('Y');
}

}  // namespace tarvok::commands
