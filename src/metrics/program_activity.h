// What the program itself is doing, beside the installation's values: the
// monitoring system tells a lost port or an operator's pause in polling from
// devices that stopped answering.
#pragma once

namespace tarvok::metrics {

struct program_activity {
  bool port_up = true;   // the serial port is open and working, not lost and being reopened
  bool polling = false;  // the installation is being polled now

  bool operator==(const program_activity&) const = default;
};

}  // namespace tarvok::metrics
