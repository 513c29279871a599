// Each screen's rotation of queries, one command per call, and the two
// special senders: the PACFS_ sweep after F6 and the immediate PACOS_ re-read.
#pragma once

namespace tarvok::shell {
struct monitor;
}

namespace tarvok::link {

void poll_status_switch(shell::monitor& m);
void poll_status_unit_a(shell::monitor& m);
void poll_status_unit_b(shell::monitor& m);
void poll_preselect_unit_a(shell::monitor& m);
void poll_preselect_unit_b(shell::monitor& m);
void poll_comm_switch(shell::monitor& m);
void poll_comm_unit_a(shell::monitor& m);
void poll_comm_unit_b(shell::monitor& m);

void poll_fault_sweep(shell::monitor& m);
void poll_pacos_reread(shell::monitor& m);

// The start of every cycle and of every screen: each sequence from its first step.
void restart_poll_sequences(shell::monitor& m);

}  // namespace tarvok::link
