// Command frames out, answers in: one exchange at a time. The link is handed
// the port and the values it needs; it never reads the operator's position.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "devices/device_type.h"
#include "link/line_tracer.h"
#include "link/link_state.h"
#include "link/requests.h"
#include "platform/serial/serial_port.h"
#include "platform/time/tick_timers.h"
#include "platform/time/waiter.h"

namespace tarvok::link {

// What a transmission needs of the machine.
struct line_services {
  platform::SerialPort& port;
  platform::TickTimers& timers;
  platform::Waiter& waiter;
  line_tracer trace{};
};

// "<", the address text and "/": the start of every command frame.
std::string frame_start(std::string_view address);
// Transmits the command frame and arms the countdown of the answer a device
// of `type` gives at the line rate of `user_br`.
void send_frame(link_state& link, const line_services& line, const devices::device_type& type, int user_br);
// The line steps of a transmission: receiver off and flushed, write, RTS up,
// wait until the last bit has left, start the countdown on
// `response_timeout_ticks`, RTS down, receiver on.
void transmit(link_state& link, const line_services& line, std::string_view bytes);
// Sets `request_type`, frames the query for the device at `address` and sends it.
void send_request(link_state& link, const line_services& line, std::string_view address, const request_row& request,
                  int user_br);
// Moves received characters into the response buffer; "]" completes an answer.
void drain_receive_queue(link_state& link, platform::SerialPort& port);
// The same, and the answer into the line trace once "]" has come.
void collect_received(link_state& link, const line_services& line);
// The port's settings for the baud rate text and the parity index (0 even,
// 1 odd, 2 none), and the receive handler again. Any other parity changes nothing.
void apply_line_parameters(link_state& link, platform::SerialPort& port, std::string_view baud_text, int user_ps);
// Installs the receive handler, which only notes that characters are waiting.
void install_receive_handler(link_state& link, platform::SerialPort& port);
// Stops the answer countdown if one runs.
void stop_response_timer(link_state& link, platform::TickTimers& timers);

}  // namespace tarvok::link
