// A whole run of the monitor program: start-up, main loop, shutdown.
#pragma once

namespace tarvok::shell {
struct monitor;

// Returns the program's exit code.
int run_monitor(monitor& m);

}  // namespace tarvok::shell
