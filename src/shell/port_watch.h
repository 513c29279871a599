// The serial port seen from the main loop: a lost port gets its chance to reopen on every
// pass, and while it is gone the operator reads so on row 25. A port on which nothing has
// answered for several poll cycles is let go of, and then opened again from its name.
#pragma once

#include <string>

namespace tarvok::run {
struct session;
}

namespace tarvok::shell {
using run::session;

// "port /dev/ttyUSB0 lost - retrying"
std::string port_lost_text(const std::string& port_name);

void watch_port(session& m);

// At the end of every poll cycle.
void reopen_silent_port(session& m);

}  // namespace tarvok::shell
