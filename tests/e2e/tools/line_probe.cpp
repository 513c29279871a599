// A port opened as tarvok opens it (`--port` forms), driven line by line from standard
// input, so that an end-to-end check can change the line through the port interface and
// see what reaches the other end:
//   line BAUD even|odd|none   set the whole line (7 or 8 data bits, 2 stop bits)
//   baud BAUD                 the rate alone
//   parity even|odd|none      the parity alone
//   ask FRAME                 send FRAME and a CR; prints "answer TEXT" or "no answer"
//   report                    the rate the terminal server last reported ("reported N")
// Every command ends with one line that starts with "ok" or "answer"/"no answer".
#include <poll.h>

#include <iostream>
#include <sstream>
#include <string>

#include "platform/files/line_trace.h"
#include "platform/serial/network_serial_port.h"
#include "platform/serial/open_port.h"
#include "platform/time/poll_waiter.h"
#include "platform/time/real_clock.h"
#include "platform/time/tick_timers.h"

namespace {

using namespace tarvok::platform;

constexpr auto answer_patience = std::chrono::seconds(2);

int parity_of(const std::string& name) {
  return name == "even" ? parity_even : name == "odd" ? parity_odd : parity_none;
}

struct probe {
  RealClock clock;
  TickTimers timers{clock};
  PollWaiter waiter{clock, timers};
  std::unique_ptr<DescriptorPort> port;
  std::string answer;

  bool open(const std::string& text) {
    std::string error;
    const auto address = parse_port_address(text, error);
    int status = 0;
    if (address) port = PortOpener(*address, clock).open(status);
    if (!port) return false;
    port->set_rx_handler([this](std::uint8_t ch) {
      answer += static_cast<char>(ch);
      return 1;  // collected here, not queued
    });
    waiter.add_source([this] { return port->fd(); }, [this] { return port->wanted_events(); },
                      [this](short revents) { port->on_ready(revents); });
    const Time deadline = clock.now() + connect_patience;
    while (port->opening() && clock.now() < deadline) waiter.wait_until(deadline);
    return !port->lost();
  }

  // The steps of a transmission as the link takes them, then the wait for "]".
  std::string ask(const std::string& frame) {
    port->rx_enable(false);
    port->flush_rx();
    port->tx_enable(false);
    port->flush_tx();
    port->write(frame + "\r");
    port->rts(true);
    port->tx_enable(true);
    while (!port->tx_empty()) waiter.wait_until(port->tx_idle_at());
    port->rts(false);
    answer.clear();
    port->rx_enable(true);
    const Time deadline = clock.now() + answer_patience;
    while (answer.find(']') == std::string::npos && clock.now() < deadline) waiter.wait_until(deadline);
    return answer.find(']') == std::string::npos ? "no answer" : "answer " + visible_bytes(answer);
  }

  std::string run(const std::string& line) {
    std::istringstream words(line);
    std::string verb, a, b;
    words >> verb >> a >> b;
    if (verb == "line") port->set_line(std::stoul(a), parity_of(b), parity_of(b) == parity_none ? 8 : 7, 2);
    else if (verb == "baud") port->set_baud(std::stoul(a));
    else if (verb == "parity") port->set_parity(parity_of(a));
    else if (verb == "ask") return ask(a);
    else if (verb == "report") {
      // The server's confirmation of the last change comes back on the connection.
      const Time deadline = clock.now() + std::chrono::milliseconds(300);
      while (clock.now() < deadline) waiter.wait_until(deadline);
      auto* network = dynamic_cast<NetworkSerialPort*>(port.get());
      const auto baud = network ? network->reported_baud() : std::nullopt;
      return "ok reported " + (baud ? std::to_string(*baud) : std::string("none"));
    } else return "ok unknown command";
    return "ok";
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tarvok-line-probe PORT\n";
    return 2;
  }
  probe p;
  if (!p.open(argv[1])) {
    std::cerr << "tarvok-line-probe: cannot open " << argv[1] << "\n";
    return 1;
  }
  std::cout << "ok open" << std::endl;
  for (std::string line; std::getline(std::cin, line);) std::cout << p.run(line) << std::endl;
  return 0;
}
