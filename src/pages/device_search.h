// "Acquire Comm?" set to YES and Enter: the communication search in place of
// a programming command. It runs to its end (polling and keys wait) and ends
// the edit itself.
#pragma once

namespace tarvok::run {
struct session;
}

namespace tarvok::pages {

// The PC probes for the device on its own line, or asks the switch unit for a
// unit behind it.
void search_for_device(run::session& m, int unit);

}  // namespace tarvok::pages
