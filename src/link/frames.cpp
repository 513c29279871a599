/*
 * Runs one exchange on the serial line: a query is framed, sent with the receiver off, and its
 * answer gathered under a countdown. The steps share link_state: the receive handler and the timer
 * callback only raise flags there, and draining the port queue fills the response buffer. No
 * function here lowers response_complete or response_timed_out again, so that is left to the
 * caller between exchanges.
 */
#include "link/frames.h"

#include <algorithm>

#include "devices/unit_slots.h"
#include "link/answer_ticks.h"
#include "setup/leading_decimal.h"

namespace tarvok::link {
std::string frame_start(std::string_view address) { return "<" + std::string(address) + "/"; }

void send_frame(link_state& link, const line_services& line, const devices::device_type& type, int user_br) {
  link.awaiting_response = true;
  // long_timeout must already hold the value for this query, as send_request sets it.
  link.response_timeout_ticks = answer_ticks(type, link.long_timeout, user_br);
  if (link.command_frame.size() > command_frame_capacity) link.command_frame.resize(command_frame_capacity);
  ++link.counters.frames_sent;
  transmit(link, line, link.command_frame);
}

void transmit(link_state& link, const line_services& line, std::string_view bytes) {
  platform::SerialPort& port = line.port;
  // With the receiver off before the flush, no late character can slip in ahead of the new answer.
  port.rx_enable(false);
  port.flush_rx();
  port.tx_enable(false);
  port.flush_tx();
  port.write(bytes);
  line.trace.sent(bytes);
  port.rts(true);
  port.tx_enable(true);
  while (!port.tx_empty()) line.waiter.wait_until(port.tx_idle_at());
  // One exchange at a time: a countdown still running for an earlier frame
  // (a terminal line nobody answered) must not end this one.
  stop_response_timer(link, line.timers);
  link.response_timer =
      line.timers.timer_start(link.response_timeout_ticks, [&link] { link.response_timed_out = true; });
  port.rts(false);
  port.rx_enable(true);
}

void send_request(link_state& link, const line_services& line, std::string_view address, const request_row& request,
                  int user_br) {
  link.request_type = request.type;
  link.command_frame = frame_start(address);
  link.command_frame += request.command;
  link.long_timeout = request.long_timeout;
  send_frame(link, line, devices::type_of(request.unit), user_br);
}

void collect_received(link_state& link, const line_services& line) {
  // An answer is traced once: characters that trail in while response_complete still stands add no
  // second entry.
  const bool was_complete = link.response_complete;
  drain_receive_queue(link, line.port);
  if (link.response_complete && !was_complete) line.trace.answered(link.response_buffer.view(), link.command_frame);
}

void drain_receive_queue(link_state& link, platform::SerialPort& port) {
  for (int ch = port.getc(); ch != platform::serial_queue_empty; ch = port.getc()) {
    link.response_buffer.append(static_cast<char>(ch));
    if (ch != ']') continue;
    link.response_complete = true;
    ++link.silence.answers_heard;
  }
  link.rx_pending = false;
}

void apply_line_parameters(link_state& link, platform::SerialPort& port, std::string_view baud_text, int user_ps) {
  if (user_ps < 0 || user_ps > 2) return;
  static constexpr int parity_bits[] = {platform::parity_even, platform::parity_odd, platform::parity_none};
  static constexpr int data_bits[] = {7, 7, 8};
  // A negative number becomes 0 first; cast directly, -1 would turn into 4294967295.
  const auto baud = static_cast<std::uint32_t>(std::max(0, setup::leading_decimal(baud_text)));
  port.set_line(baud, parity_bits[user_ps], data_bits[user_ps], 2);
  install_receive_handler(link, port);
}

void install_receive_handler(link_state& link, platform::SerialPort& port) {
  port.set_rx_handler([&link](std::uint8_t) {
    link.rx_pending = true;
    return 0;
  });
}

void stop_response_timer(link_state& link, platform::TickTimers& timers) {
  // Zero means no countdown. An expired one keeps its handle, so timer_stop can be given a handle
  // that has already fired.
  if (link.response_timer == 0) return;
  timers.timer_stop(link.response_timer);
  link.response_timer = 0;
}

}  // namespace tarvok::link
