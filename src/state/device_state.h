// Everything the terminal knows about the devices, as text.
#pragma once

#include <array>
#include <string>

#include "devices/unit_slots.h"
#include "state/field_entry.h"

namespace tarvok::state {

// Row of every table, `selected_unit` and `polled_unit`: the unit slots.
using devices::switch_unit;
using devices::unit_a;
using devices::unit_b;
using devices::unit_count;

inline constexpr int status_field_count = 20;
inline constexpr int preselect_field_count = 18;
inline constexpr int comm_field_count = 12;

// The three tables, as a page names the one it edits.
enum class field_table { none, status, preselect, comm };

using status_row = std::array<field_entry, status_field_count>;
using preselect_row = std::array<field_entry, preselect_field_count>;
using comm_row = std::array<field_entry, comm_field_count>;

// The per-unit scalars beside the three tables.
struct unit_state {
  std::string status_text = "No Communication";  // equipment type, or "No Communication "
  bool no_comm = true;
  std::string identity;            // the equipment text it last reported; empty before its first answer
  bool ever_answered = false;      // has answered since the program started
  bool duplicate_address = false;  // shares its address with another device: not polled
  bool values_stale = false;  // marked silent: its values are from before, until it answers again
  bool locked = false;
  std::array<bool, 3> preset_programmed{};  // pre-selects 1 to 3 (transceivers only)
};

struct device_state {
  std::array<status_row, unit_count> status_fields;
  std::array<preselect_row, unit_count> preselect_fields;
  std::array<comm_row, unit_count> comm_fields;
  std::array<unit_state, unit_count> units;
  bool refresh_edit_request = false;
};

}  // namespace tarvok::state
