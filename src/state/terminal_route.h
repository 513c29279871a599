// Terminal mode takes every answer itself: it is printed in the terminal
// window, and a baud-rate or parity answer moves the panel's mark and the
// PC port with it.
#pragma once

namespace tarvok::run {
struct monitor;
}

namespace tarvok::state {

// Prints the answer in the response buffer from the terminal cursor and
// empties the buffer.
void print_terminal_answer(run::monitor& m);

}  // namespace tarvok::state
