// A whole run of the monitor program: start-up, main loop, shutdown.
#pragma once

namespace tarvok::run {
struct session;
}

namespace tarvok::shell {
using run::session;

// Returns the program's exit code.
int run_monitor(session& m);

}  // namespace tarvok::shell
