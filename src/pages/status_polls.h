// The status page's rotation of queries, one command per call, and the two
// special senders: the PACFS_ sweep after F6 and the immediate PACOS_ re-read.
#pragma once

namespace tarvok::run {
struct session;
}

namespace tarvok::pages {

void poll_status_switch(run::session& m);
void poll_status_unit_a(run::session& m);
void poll_status_unit_b(run::session& m);

void poll_fault_sweep(run::session& m);
void poll_pacos_reread(run::session& m);

}  // namespace tarvok::pages
