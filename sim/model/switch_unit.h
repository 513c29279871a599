#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "model/comm_commands.h"
#include "model/exchange.h"
#include "model/status_items.h"
#include "model/transceiver.h"

namespace sim {

struct SwitchState {
  CommSettings comm{Link{10, {}}, false};
  bool silenced = false;
  bool uplink_on_a = true;
  bool uplink_auto = true;
  bool downlink_on_a = true;
  bool downlink_auto = true;
  std::array<std::uint8_t, 4> voltages{0xD0, 0xD0, 0x81, 0x96};  // XVA, XVB, +5 V, +32 V as sent
  std::array<Link, 2> records;  // where the switch believes units A and B listen
  NameSet faults;
  NameSet not_available;  // status items and the switch positions and modes
};

// The switch unit with the two transceivers on its link.
struct Equipment {
  SwitchState switch_unit;
  std::array<TransceiverState, 2> units;
};

CommSettings& comm_of(Equipment& e);
const CommSettings& comm_of(const Equipment& e);

// A unit answers forwarded frames only where the switch's record says it listens.
bool reachable(const Equipment& e, std::size_t unit);

Reply handle_switch(Equipment& equipment, const Command& command);
// As if set at the switch itself. ASA and ASB change only the switch's record.
Reply set_switch(Equipment& equipment, std::string_view mnemonic, std::string_view value);

}  // namespace sim
