// The program's one thread of control after start-up.
#pragma once

namespace tarvok::run {
struct session;
}

namespace tarvok::shell {
using run::session;

// One pass of the main loop, its steps in their fixed order. Returns false
// when the pass found nothing to do, so the caller may sleep until the next
// event (sleep_until_next_event).
bool run_main_loop_pass(session& m);
// Passes until `exit_request`, sleeping in the wait primitive between them.
void run_main_loop(session& m);

}  // namespace tarvok::shell
