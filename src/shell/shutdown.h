// The end of a normal run.
#pragma once

namespace tarvok::shell {
struct monitor;

// Port closed, countdowns released, terminal restored, fault history saved.
// Returns the exit code (0); a failed save ends through fatal_error.
int shut_down(monitor& m);

}  // namespace tarvok::shell
