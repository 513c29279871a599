// The greeting between opening the port and the first page.
#pragma once

namespace tarvok::run {
struct monitor;
}

namespace tarvok::shell {
using run::monitor;

// Draws the panel and waits about 4.5 seconds or until a key, which it consumes.
void show_splash(monitor& m);

}  // namespace tarvok::shell
