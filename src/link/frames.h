// Command frames out, answers in: one exchange at a time.
#pragma once

#include <string_view>

namespace tarvok::shell {
struct monitor;
}

namespace tarvok::link {

// Empties the command frame and writes "<", the unit's address text and "/".
void begin_frame(shell::monitor& m, int unit);
// Transmits the command frame and arms the answer countdown.
void send_frame(shell::monitor& m);
// The line steps of a transmission: receiver off and flushed, write, RTS up,
// wait until the last bit has left, start the countdown on
// `response_timeout_ticks`, RTS down, receiver on.
void transmit(shell::monitor& m, std::string_view bytes);
// Moves received characters into the response buffer; "]" completes an answer.
void drain_receive_queue(shell::monitor& m);
// The port's settings from `baud_text` and `user_ps`, and the receive handler again.
void apply_line_parameters(shell::monitor& m);
// Installs the receive handler, which only notes that characters are waiting.
void install_receive_handler(shell::monitor& m);
// Stops the answer countdown if one runs.
void stop_response_timer(shell::monitor& m);

}  // namespace tarvok::link
