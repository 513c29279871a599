// The end of a normal run.
#pragma once

namespace tarvok::run {
struct monitor;
}

namespace tarvok::shell {
using run::monitor;

// Port closed, countdowns released, terminal restored, fault history saved.
// Returns the exit code (0); a failed save ends through fatal_error.
int shut_down(monitor& m);

}  // namespace tarvok::shell
