// The link bound to this run: frames go to the addresses the comm/util
// fields show, on the port the run opened, at its baud rate.
#pragma once

#include "link/frames.h"
#include "link/requests.h"

namespace tarvok::run {
struct monitor;

link::line_services line_of(monitor& m);
// Empties the command frame and writes "<", the unit's address text and "/".
void begin_frame(monitor& m, int unit);
// Transmits the command frame and arms the answer countdown.
void send_frame(monitor& m);
// Sets `request_type`, builds the query's frame for its device and sends it.
void send_request(monitor& m, link::request type);
// Moves received characters into the response buffer; the page shown may
// want the line settings applied again first.
void drain_receive_queue(monitor& m);
// The same at the line settings in force (a search probing at its own), and
// the answer into the line trace once "]" has come.
void collect_received(monitor& m);
// The port's settings from `baud_text` and `user_ps`, and the receive handler again.
void apply_line_parameters(monitor& m);
void stop_response_timer(monitor& m);

}  // namespace tarvok::run
