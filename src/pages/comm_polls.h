// The comm/util page's rotation: each device's line settings, lock and
// utility switches, one command per call.
#pragma once

namespace tarvok::run {
struct session;
}

namespace tarvok::pages {

void poll_comm_switch(run::session& m);
void poll_comm_unit_a(run::session& m);
void poll_comm_unit_b(run::session& m);

}  // namespace tarvok::pages
