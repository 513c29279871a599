// The line to the devices as this run has it: frames go to the addresses the
// comm/util fields show, on the port the run opened, at its baud rate, and
// into the line trace when one is kept.
#pragma once

#include "link/frames.h"
#include "link/line_following.h"
#include "link/requests.h"

namespace tarvok::run {
struct session;

link::line_services line_of(session& m);
link::pc_line pc_line_of(session& m);
// Empties the command frame and writes "<", the unit's address text and "/".
void begin_frame(session& m, int unit);
// Transmits the command frame to `unit` and arms the answer countdown.
void send_frame(session& m, int unit);
// Sets `request_type`, builds the query's frame for its device and sends it.
void send_request(session& m, link::request type);
// Moves received characters into the response buffer; the page shown may
// want the line settings applied again first.
void drain_receive_queue(session& m);
// The port's settings from `baud_text` and `user_ps`, and the receive handler again.
void apply_line_parameters(session& m);
void stop_response_timer(session& m);

}  // namespace tarvok::run
