// How the program ends from deep inside: an exception carrying the exit code,
// thrown only after the terminal has been restored.
#pragma once

#include <string_view>

namespace tarvok::run {
struct monitor;
}

namespace tarvok::shell {
using run::monitor;

struct program_exit {
  int code;
};

// Port closed, countdowns released, terminal restored; the fault history is
// saved only when `save_history` and it has been loaded.
void release_platform(monitor& m);
// Writes "ERROR: <message>" to the error stream and ends with exit code 1.
[[noreturn]] void fatal_error(monitor& m, std::string_view message);
// A terminating signal ends the program as F7 does.
void end_if_stop_requested(monitor& m);

}  // namespace tarvok::shell
