// A line of terminal mode on the wire as the operator typed it (or a macro,
// or a baud-rate or parity choice, made it): terminal mode prints whatever
// comes back. A line that sets the parity moves the PC's parity at once, so
// the answer is read at the device's new setting.
#pragma once

#include <string_view>

#include "link/frames.h"
#include "link/link_state.h"
#include "polling/schedule.h"
#include "screens/page_id.h"
#include "setup/user_setup.h"

namespace tarvok::commands {

// Answer times of a terminal line, in ticks: at 600 and 300 baud, and at every other rate.
inline constexpr int terminal_slow_ticks = 91;
inline constexpr int terminal_ticks = 73;

struct terminal_line_parts {
  link::link_state& link;
  const link::line_services& line;
  setup::configuration& config;  // the rate the answer time follows, the parity a PS line sets
  polling::schedule& sched;      // which page asked: its answers go to it
};

// Sends `line` (its carriage return included) for the page `shown`.
void send_terminal_line(const terminal_line_parts& parts, std::string_view line, screens::page_id shown);

}  // namespace tarvok::commands
