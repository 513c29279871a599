// The greeting between opening the port and the first page.
#pragma once

namespace tarvok::shell {
struct monitor;

// Draws the panel and waits about 4.5 seconds or until a key, which it consumes.
void show_splash(monitor& m);

}  // namespace tarvok::shell
