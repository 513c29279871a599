// Gives the switch unit, unit A and unit B their turns within the half-second cycle.
#pragma once

namespace tarvok::shell {
struct monitor;

// One decision of the scheduler for the status, pre-select or comm/util
// screen. True when it changed anything (sent, skipped a turn, restarted the
// cycle); false when no turn is due yet.
bool run_poll_scheduler(monitor& m);
// The state a screen change (and start-up) leaves: the switch unit's turn first.
void restart_poll_cycle(monitor& m);
// "*Polling*" at the device's column of row 24, blanks at the others'.
void show_polling_marker(monitor& m, int unit);

}  // namespace tarvok::shell
