// The end of a normal run.
#pragma once

namespace tarvok::run {
struct session;
}

namespace tarvok::shell {
using run::session;

// Port closed, countdowns released, terminal restored, the metrics file told
// the program has stopped, fault history saved.
// Returns the exit code: 1 when records of this run could not be saved (said
// on the error stream), else 0.
int shut_down(session& m);

}  // namespace tarvok::shell
