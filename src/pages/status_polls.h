// The status page's rotation of queries, one command per call, and the two
// special senders: the PACFS_ sweep after F6 and the immediate PACOS_ re-read.
#pragma once

namespace tarvok::run {
struct monitor;
}

namespace tarvok::pages {

void poll_status_switch(run::monitor& m);
void poll_status_unit_a(run::monitor& m);
void poll_status_unit_b(run::monitor& m);

void poll_fault_sweep(run::monitor& m);
void poll_pacos_reread(run::monitor& m);

}  // namespace tarvok::pages
