// The one line a service says at start, so that its journal shows what it
// polls and how: the port, its rate and parity, the devices' addresses and
// the faces the program serves.
#pragma once

#include <string>

namespace tarvok::run {
struct session;
}

namespace tarvok::shell {

// "polling switch unit 10, unit A 11, unit B 12 on serial port /dev/ttyUSB0 at
// 9600 baud, even parity; serving headless, metrics /var/lib/tarvok/tarvok.prom"
std::string start_line_text(const run::session& m);

}  // namespace tarvok::shell
