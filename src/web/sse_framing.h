// Server-sent events as the event stream writes them: each event with its
// number as the id and its kind as the event name, the data one line of
// JSON; "resync" when the events a client missed are no longer kept.
#pragma once

#include <cstdint>
#include <string>

#include "view/events.h"

namespace tarvok::web {

// How long a client waits before it reconnects, in milliseconds.
inline constexpr int reconnect_ms = 2000;

std::string event_frame(const view::event& e);
// Tells the client that it must read the state anew; `sequence` is where the
// stream goes on from, and the id it resumes from after a reconnect.
std::string resync_frame(std::uint64_t sequence);
// The first lines of every stream: the reconnection delay.
std::string opening_frame();
// A comment, which clients ignore: it keeps the connection from looking idle.
std::string keep_alive_frame();

}  // namespace tarvok::web
