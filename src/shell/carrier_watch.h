// A carrier a command switched off is said on row 25, and in the event
// stream, until its RF reads ON (or warming up) again.
#pragma once

#include "run/session.h"

namespace tarvok::shell {

void watch_carriers(run::session& m);

}  // namespace tarvok::shell
