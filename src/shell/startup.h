// From the first screen write to the entry of the main loop.
#pragma once

#include <optional>

namespace tarvok::run {
struct session;
}

namespace tarvok::shell {
using run::session;

// Runs start-up in its fixed order. Returns an exit code when the program
// must end here (no usable display: 1; the port cannot be opened: 0), or
// nothing when the main loop is to be entered.
std::optional<int> start_up(session& m);

}  // namespace tarvok::shell
