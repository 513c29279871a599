#include "model/automatic_switching.h"

#include <array>
#include <string_view>

namespace sim {

namespace {

struct Path {
  bool SwitchState::*on_a;
  bool SwitchState::*automatic;
  std::string_view fault;  // the transceiver's status item that fails the path
};

constexpr std::array<Path, 2> paths{{
    {&SwitchState::uplink_on_a, &SwitchState::uplink_auto, "UL"},
    {&SwitchState::downlink_on_a, &SwitchState::downlink_auto, "DL"},
}};

// What the switch sees of one unit's item: nothing when the unit does not answer it.
enum class Reported { nothing, not_available, fault, good };

Reported reported(const Equipment& e, std::size_t unit, std::string_view item) {
  const auto& u = e.units[unit];
  if (!reachable(e, unit)) return Reported::nothing;
  if (u.not_available.contains(item)) return Reported::not_available;
  return u.faults.contains(item) ? Reported::fault : Reported::good;
}

}  // namespace

void switch_automatically(Equipment& equipment) {
  auto& s = equipment.switch_unit;
  for (const auto& path : paths) {
    if (!(s.*path.automatic)) continue;
    const std::size_t carrying = s.*path.on_a ? 0 : 1;
    const std::size_t other = 1 - carrying;
    if (reported(equipment, carrying, path.fault) == Reported::fault &&
        reported(equipment, other, path.fault) == Reported::good)
      s.*path.on_a = other == 0;
  }
}

}  // namespace sim
