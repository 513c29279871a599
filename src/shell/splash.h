// The greeting between opening the port and the first page.
#pragma once

namespace tarvok::run {
struct session;
}

namespace tarvok::shell {
using run::session;

// Draws the panel and waits about 4.5 seconds or until a key, which it consumes.
void show_splash(session& m);

}  // namespace tarvok::shell
