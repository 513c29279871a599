// A whole run of the monitor program: start-up, main loop, shutdown.
#pragma once

namespace tarvok::run {
struct monitor;
}

namespace tarvok::shell {
using run::monitor;

// Returns the program's exit code.
int run_monitor(monitor& m);

}  // namespace tarvok::shell
