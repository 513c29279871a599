// Gives the switch unit, unit A and unit B their turns within the half-second
// cycle, with the poll sequences of the page shown.
#pragma once

namespace tarvok::run {
struct session;
}

namespace tarvok::shell {
using run::session;

// One decision of the scheduler for the polled page (the device page shown, or
// the status page behind a page that does not use the line). True when it changed
// anything (sent, skipped a turn, restarted the cycle); false when no turn is
// due yet.
bool run_poll_scheduler(session& m);
// F6: the next fault status of the sweep over every device.
void poll_fault_sweep(session& m);
// A loaded pre-select: the unit's operating status, two half-seconds on.
void poll_pacos_reread(session& m);
// "*Polling*" at the device's column of row 24, blanks at the others'.
void show_polling_marker(session& m, int unit);

}  // namespace tarvok::shell
