// The selected field and its edit buffers.
#pragma once

namespace tarvok::run {
struct monitor;
}

namespace tarvok::input {

void begin_edit(run::monitor& m);
void end_edit(run::monitor& m);
// Every entry of the shown screen's table is drawn again.
void reset_shown_flags(run::monitor& m);
// F6: the fault indicators forget their latches, and the status screen is drawn again.
void clear_fault_latches(run::monitor& m);

}  // namespace tarvok::input
