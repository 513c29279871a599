// The program's one thread of control after start-up.
#pragma once

#include "platform/time/time.h"

namespace tarvok::run {
struct session;
}

namespace tarvok::shell {
using run::session;

// One pass of the main loop, its steps in their fixed order. Returns false
// when the pass found nothing to do, so the caller may sleep until the next
// event (sleep_until_next_event).
bool run_main_loop_pass(session& m);
// One pass, then either the display brought up to date (the pass did
// something) or a sleep until the next event, no later than `at_latest`.
void run_main_loop_turn(session& m, platform::Time at_latest = platform::no_deadline);
// Turns until `exit_request`.
void run_main_loop(session& m);

}  // namespace tarvok::shell
