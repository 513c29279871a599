// A terminating signal while the program waits somewhere in start-up or on
// the beat: it ends as F7 does.
#pragma once

#include "run/program_exit.h"

namespace tarvok::shell {
using run::fatal_error;
using run::program_exit;
using run::release_platform;
using run::session;

// Shuts down and ends the program when a terminating signal asked for it.
void end_if_stop_requested(session& m);

}  // namespace tarvok::shell
