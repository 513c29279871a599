// The end of a normal run.
#pragma once

namespace tarvok::run {
struct session;
}

namespace tarvok::shell {
using run::session;

// Port closed, countdowns released, terminal restored, the metrics file told
// the program has stopped, fault history saved.
// Returns the exit code (0); a failed save ends through fatal_error.
int shut_down(session& m);

}  // namespace tarvok::shell
