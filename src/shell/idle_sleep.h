// How the main loop sleeps when a pass found nothing to do.
#pragma once

#include "platform/time/time.h"

namespace tarvok::run {
struct session;
}

namespace tarvok::shell {
using run::session;

// Sleeps until input, an answer or a countdown wakes the program, or until the
// half-second change at which the loop next has work of its own (the next turn
// of the poll scheduler, a retry of a lost port), and no later than
// `at_latest`. The half-second changes slept through are counted into
// `poll_tick`, so the turns come exactly when they would if every change had
// woken the loop. While a frame is out, the answer's characters do not wake
// it before the answer's end.
void sleep_until_next_event(session& m, platform::Time at_latest = platform::no_deadline);

}  // namespace tarvok::shell
