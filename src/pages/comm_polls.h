// The comm/util page's rotation: each device's line settings, lock and
// utility switches, one command per call.
#pragma once

namespace tarvok::run {
struct monitor;
}

namespace tarvok::pages {

void poll_comm_switch(run::monitor& m);
void poll_comm_unit_a(run::monitor& m);
void poll_comm_unit_b(run::monitor& m);

}  // namespace tarvok::pages
