#include "pages/comm_util_programming.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "input/field_editing.h"
#include "input/selected_field.h"
#include "link/line_following.h"
#include "run/device_line.h"
#include "run/layer_contexts.h"
#include "run/session.h"
#include "search/communication_search.h"
#include "setup/leading_decimal.h"
#include "state/field_tables.h"

namespace tarvok::pages {
namespace {

using state::switch_unit;

constexpr std::string_view idle_choice = "NO ";

// By field; the Address (field 0) is named by unit and configuration, and
// Acquire Comm? (field 3) programs nothing.
constexpr std::array<std::string_view, state::comm_field_count> commands{
    "", "BR_", "PS_", "", "LM_", "RFJ_", "RSW_", "LFE_", "LPE_", "CLNA_", "CHPA_", "XFE_"};

std::string_view address_command(const run::session& m, int unit) {
  if (unit == switch_unit) return "ASR_";
  if (!m.redundant()) return "AS_";
  return unit == state::unit_a ? "ASA_" : "ASB_";
}

bool all_digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The line the PC talks on is the switch unit's, or the single transceiver's.
bool pc_line_device(const run::session& m, int unit) {
  return unit == (m.redundant() ? switch_unit : state::unit_a);
}

// "Acquire Comm?" set to YES: the PC probes for the device on its own line,
// or asks the switch unit for a unit behind it.
void search_for_device(run::session& m, int unit) {
  const run::search_parts parts(m);
  const search::search_context& c = parts.context();
  if (!m.redundant()) search::acquire_transceiver(c);
  else if (unit == switch_unit) search::acquire_switch_unit(c);
  else search::acquire_through_switch(c, unit);
}

}  // namespace

bool program_comm_field(run::session& m) {
  m.link.long_timeout = false;
  const input::field_context c = run::fields_of(m);
  state::field_entry* entry = input::selected_field_entry(c);
  if (entry == nullptr) return true;
  const int unit = m.pos.selected_unit;
  const int field = m.pos.selected_field;
  std::string& frame = m.link.command_frame;
  switch (field) {
    case state::comm_address:
      if (all_digits(entry->value)) {
        frame.append(address_command(m, unit)).append(entry->value);
      } else {
        // A device told a non-digit address would be lost; the old one stays,
        // on the screen too (the polls find it unchanged and redraw nothing).
        entry->value = m.edit.restore_value;
        input::blank_field_head(c);
        input::write_field_text(c, entry->value, m.colours.field_colour);
      }
      return true;
    case state::comm_acquire:
      if (entry->value.starts_with('Y')) {
        search_for_device(m, unit);  // ends the edit itself; nothing is sent from here
        input::load_selected_field(c);
        return false;
      }
      entry->value = idle_choice;
      return true;
    case state::comm_clna:
    case state::comm_chpa:
      if (entry->value.starts_with('C')) frame += commands[static_cast<std::size_t>(field)];
      return true;
    default:
      frame.append(commands[static_cast<std::size_t>(field)]).append(entry->value);
      return true;
  }
}

route::answer_verdict take_comm_answer(run::session& m, std::string& value) {
  const state::field_entry* entry = input::selected_field_entry(run::fields_of(m));
  if (entry == nullptr) return route::answer_verdict::refuse;
  const int unit = m.pos.selected_unit;
  const int field = m.pos.selected_field;
  state::unit_state& device = m.devices.units[static_cast<std::size_t>(unit)];
  // A locked unit's switch settings are not taken, whatever it answers.
  if (device.locked && (field == state::comm_rsw || field == state::comm_lfe)) value += "  ";
  if (value.size() > static_cast<std::size_t>(entry->max_len)) return route::answer_verdict::refuse;
  // Frames are addressed with the field's text: only a number may go there.
  if (field == state::comm_address && (value.empty() || !all_digits(value))) return route::answer_verdict::refuse;
  switch (field) {
    case state::comm_address:
      // user_addr names the switch unit (or the single transceiver): a
      // transceiver behind the switch keeps it where it is.
      if (pc_line_device(m, unit)) m.config.setup.user_addr = setup::leading_decimal(value);
      break;
    case state::comm_baud_rate:
      if (pc_line_device(m, unit)) link::follow_baud_rate(run::pc_line_of(m), value);
      break;
    case state::comm_parity:
      if (pc_line_device(m, unit)) link::follow_parity(run::pc_line_of(m), link::parity_index(value));
      break;
    case state::comm_lock: device.locked = value.starts_with('L'); break;
    case state::comm_clna:
    case state::comm_chpa: value = idle_choice; break;
    default: break;
  }
  return route::answer_verdict::store;
}

}  // namespace tarvok::pages
