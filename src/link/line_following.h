// The PC's side of the line follows a device that has just changed its own:
// the new settings hold for the rest of the run (tarvok.ini keeps the ones
// it was started with).
#pragma once

#include <string_view>

#include "link/link_state.h"
#include "platform/serial/serial_port.h"
#include "setup/user_setup.h"

namespace tarvok::link {

// The PC's end of the line: its port and the settings it runs at.
struct pc_line {
  setup::configuration& config;
  link_state& link;
  platform::SerialPort& port;
};

// Index 0 to 2 of a parity answer ("EV", "OD", "NO"); -1 for any other text.
int parity_index(std::string_view parity);

// The port's settings from `baud_text` and `user_ps`, and the receive handler again.
void apply_line_parameters(const pc_line& line);
// The port, `baud_text` and `user_br` take the rate of index `user_br` (0 to 6).
void follow_rate(const pc_line& line, int user_br);
// The same for a rate text; false (and nothing changes) when it names no rate.
bool follow_baud_rate(const pc_line& line, std::string_view rate);
// The port and `user_ps` take the parity, at the rate of `baud_text`; false
// (and nothing changes) for an index that names no parity.
bool follow_parity(const pc_line& line, int user_ps);

}  // namespace tarvok::link
