// The view every face reads, brought up to date with the layers' state: what
// changed since the last refresh becomes numbered events.
#pragma once

#include "run/session.h"

namespace tarvok::shell {

// Builds the view of now; what differs from the one before goes into the
// event log, and the view takes the last event's number.
void refresh_view(run::session& m);
// The view of the start, before anything is told: no events.
void first_view(run::session& m);

view::polling_view polling_of(const run::session& m);

}  // namespace tarvok::shell
