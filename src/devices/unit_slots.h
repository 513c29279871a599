// The three places a device can have in the installation, and the kind of
// device each holds: the switch unit, and unit A and unit B behind it. A
// single installation uses unit A's place alone, for its one transceiver.
// Every name a face gives a device comes from here.
#pragma once

#include <array>
#include <string_view>

#include "devices/device_type.h"
#include "devices/switch_unit.h"
#include "devices/transceiver.h"

namespace tarvok::devices {

// Row of every table, `selected_unit` and `polled_unit`.
inline constexpr int switch_unit = 0;
inline constexpr int unit_a = 1;  // also the single transceiver
inline constexpr int unit_b = 2;
inline constexpr int unit_count = 3;

struct unit_slot {
  const device_type* type;
  std::string_view slot;         // "switch", "A", "B": the API's and the MIB's name
  std::string_view name;         // "switch unit", "unit A": messages and pages
  std::string_view record_name;  // "CPX", "Unit A": a fault record's equipment
  std::string_view metric_name;  // "switch", "unit_a": the metrics' device label
  std::string_view trace_name;   // "switch", "unit A": the line trace's
};

inline constexpr std::array<unit_slot, unit_count> unit_slots{{
    {&switch_unit_type, "switch", "switch unit", "CPX", "switch", "switch"},
    {&transceiver_type, "A", "unit A", "Unit A", "unit_a", "unit A"},
    {&transceiver_type, "B", "unit B", "Unit B", "unit_b", "unit B"},
}};

// The slot of a unit index; unit B's for any index past the table, as the
// decoders read a transceiver's row.
constexpr const unit_slot& slot_of(int unit) {
  return unit_slots[static_cast<std::size_t>(unit < 0 ? 0 : unit >= unit_count ? unit_count - 1 : unit)];
}
constexpr const device_type& type_of(int unit) { return *slot_of(unit).type; }
// A message's name for the device: the single installation's one device is "the transceiver".
constexpr std::string_view unit_name(int unit, bool redundant) { return redundant ? slot_of(unit).name : "transceiver"; }

}  // namespace tarvok::devices
