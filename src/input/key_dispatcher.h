// Turns one key press into an action: a bound key by its row of the key
// bindings, every other key by the page shown.
#pragma once

namespace tarvok::run {
struct monitor;
}

namespace tarvok::input {

// Reads one key (both codes of an extended key) and acts on it.
void dispatch_key(run::monitor& m);

}  // namespace tarvok::input
