// Turns one key press into an action on the screen shown.
#pragma once

namespace tarvok::shell {
struct monitor;
}

namespace tarvok::input {

// Reads one key (both codes of an extended key) and acts on it.
void dispatch_key(shell::monitor& m);
// F1: the status screen from scratch, its first field selected, the poll cycle restarted.
void open_status_screen(shell::monitor& m);

}  // namespace tarvok::input
