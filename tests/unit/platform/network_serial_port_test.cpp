// The terminal-server port against a listening socket of the test's own on loopback.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "platform/serial/network_serial_port.h"
#include "platform/serial/posix_serial_port.h"
#include "platform/time/virtual_clock.h"

namespace tarvok::platform {
namespace {

constexpr int patience_ms = 5000;  // only reached on failure

struct listener {
  int fd = -1;
  int service = 0;
  listener() {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0 in the zeroed address, so the kernel picks a free one. getsockname() then
    // tells which, and tests running side by side do not collide.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 1) != 0) throw std::runtime_error("listen");
    socklen_t length = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    service = ntohs(a.sin_port);
  }
  ~listener() {
    if (fd >= 0) ::close(fd);
  }
  port_address address(port_address::kind what) const {
    port_address a;
    a.what = what;
    a.host = "127.0.0.1";
    a.service = std::to_string(service);
    return a;
  }
};

// Plays both ends in one thread. That works because the kernel completes a TCP handshake for a
// listening socket before accept() is called.
struct network_fixture : ::testing::Test {
  listener server;
  VirtualClock clock{default_virtual_start()};
  std::unique_ptr<NetworkSerialPort> port;
  int peer = -1;  // the server's side of the connection

  void TearDown() override {
    if (peer >= 0) ::close(peer);
  }
  void connect(port_address::kind what) {
    // Starts at 1, so the 0 checked below must have been set by open().
    int status = 1;
    port = NetworkSerialPort::open(server.address(what), 175, clock, status);
    ASSERT_TRUE(port);
    ASSERT_EQ(status, 0);
    // accept() would block without limit if no connection came; the poll bounds that wait.
    pollfd p{server.fd, POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, patience_ms), 1);
    peer = ::accept(server.fd, nullptr, nullptr);
    ASSERT_GE(peer, 0);
    serve_until([this] { return port->connected(); });
  }
  // Serves the port as the waiter would until `done` holds.
  template <typename Done>
  void serve_until(Done done) {
    // At most 500 rounds of up to 10 ms. `done` is asked before each wait and once more at the
    // end, so it must go on holding once it has held.
    for (int round = 0; !done() && round < patience_ms / 10; ++round) {
      pollfd p{port->fd(), port->wanted_events(), 0};
      if (p.events != 0 && ::poll(&p, 1, 10) > 0) port->on_ready(p.revents);
    }
    ASSERT_TRUE(done());
  }
  // Everything the server side has received within a short while.
  std::string server_received() {
    std::string got;
    char buffer[4096];
    for (;;) {
      pollfd p{peer, POLLIN, 0};
      // Silence of 100 ms ends the reading, as do a closed connection and an error. What was read
      // is gone from the socket, so a later call gives only newer bytes.
      if (::poll(&p, 1, 100) <= 0) break;
      const ssize_t n = ::read(peer, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  }
  // The transmitter is held while the frame is queued and let go only after RTS is up; RTS falls
  // once the frame is out. The bytes expected on the wire follow this order.
  void send_frame(std::string_view frame) {
    port->rx_enable(false);
    port->flush_rx();
    port->tx_enable(false);
    port->flush_tx();
    port->write(frame);
    port->rts(true);
    port->tx_enable(true);
    // The clock moves only when told to. One second is ample: 8 characters of 11 bits at 4800 baud
    // take about 18 ms.
    clock.advance_by(std::chrono::seconds(1));
    EXPECT_TRUE(port->tx_empty());
    port->rts(false);
    port->rx_enable(true);
  }
  std::string queued() {
    std::string got;
    // Takes only what has already been received. The code is kept as an int until it has been
    // compared with the empty mark.
    for (int ch = port->getc(); ch != serial_queue_empty; ch = port->getc()) got.push_back(static_cast<char>(ch));
    return got;
  }
};

using PlatformNetworkSerial = network_fixture;

// Builds one telnet subnegotiation of option 44, the COM port option of RFC 2217: IAC SB, the
// option, the values, IAC SE. A 255 is not doubled as telnet requires, so the values must stay
// below it.
std::string com_port(std::initializer_list<int> values) {
  std::string out{char(255), char(250), char(44)};
  for (const int v : values) out += static_cast<char>(v);
  return out + char(255) + char(240);
}

TEST_F(PlatformNetworkSerial, Rfc2217CarriesLineSettingsRtsAndPurgesAroundEveryFrame) {
  connect(port_address::kind::rfc2217);
  port->set_line(4800, parity_none, 8, 2);
  send_frame("<10/ET_\r");
  const std::string wire = server_received();
  // The rate goes as four bytes, high byte first: 0x12C0 is 4800. Then come 8 data bits, parity
  // none and 2 stop bits.
  const std::string settings =
      com_port({1, 0, 0, 0x12, 0xC0}) + com_port({2, 8}) + com_port({3, 1}) + com_port({4, 2});
  // Purge of the receive buffer, purge of the transmit buffer, RTS on, the frame, RTS off.
  const std::string frame = com_port({12, 1}) + com_port({12, 2}) + com_port({5, 11}) + "<10/ET_\r" + com_port({5, 12});
  EXPECT_NE(wire.find(settings + frame), std::string::npos);
  // 251 is telnet's WILL. At index 1 it stands right behind the IAC that opens the stream.
  EXPECT_EQ(wire.find(char(251)), 1u) << "telnet negotiation first";

  port->set_baud(1200);
  // 0x04B0 is 1200. Comparing the whole text shows that the other settings are not sent again.
  EXPECT_EQ(server_received(), com_port({1, 0, 0, 0x04, 0xB0}));
  EXPECT_EQ(port->baud(), 1200u);
}

TEST_F(PlatformNetworkSerial, Rfc2217AnswerArrivesWithTelnetRemoved) {
  connect(port_address::kind::rfc2217);
  server_received();
  const std::string answer = ">10/LM_EN\r]";
  // A telnet DO comes first, and a COM port message splits the answer between "LM_" and "EN", so
  // the text has to resume correctly after it.
  const std::string from_server = std::string{char(255), char(253), char(44)} + ">10/LM_" + com_port({106, 0}) + "EN\r]";
  ASSERT_EQ(::write(peer, from_server.data(), from_server.size()), ssize_t(from_server.size()));
  std::string got;
  serve_until([&] {
    // queued() empties the port, so the parts are gathered over the rounds.
    got += queued();
    return got.size() >= answer.size();
  });
  EXPECT_EQ(got, answer);
}

TEST_F(PlatformNetworkSerial, RawStreamCarriesTheFrameAloneAndLineChangesStayLocal) {
  connect(port_address::kind::tcp);
  port->set_line(2400, parity_even, 7, 2);
  send_frame("<12/PACFS_\r");
  // The text must be equal, not just contained: send_frame still switches RTS and purges, but
  // nothing of that may reach a raw stream.
  EXPECT_EQ(server_received(), "<12/PACFS_\r");
  EXPECT_EQ(port->baud(), 2400u) << "the rate still times the frames";
}

TEST_F(PlatformNetworkSerial, ServerThatClosesLeavesALostPortThatWantsNothing) {
  connect(port_address::kind::tcp);
  ::close(peer);
  // Keeps TearDown from closing the same descriptor number twice.
  peer = -1;
  serve_until([this] { return port->lost(); });
  EXPECT_EQ(port->wanted_events(), 0);
  // A frame written to a lost port must not stay pending, or a sender waiting for tx_empty() would
  // never go on.
  port->write("<10/ET_\r");
  EXPECT_TRUE(port->tx_empty());
}

TEST(PlatformNetworkSerialOpen, RefusedConnectionIsALostPortAndAnUnknownHostAnError) {
  VirtualClock clock{default_virtual_start()};
  port_address address;
  {
    const listener closed;  // its port is free again once it closes
    address = closed.address(port_address::kind::rfc2217);
  }
  int status = 1;
  auto port = NetworkSerialPort::open(address, 175, clock, status);
  ASSERT_TRUE(port);
  // The refusal may arrive only after open() has returned a port, so the port is served until it
  // notices.
  for (int round = 0; !port->lost() && round < patience_ms / 10; ++round) {
    pollfd p{port->fd(), port->wanted_events(), 0};
    if (p.events != 0 && ::poll(&p, 1, 10) > 0) port->on_ready(p.revents);
  }
  EXPECT_TRUE(port->lost());
  EXPECT_FALSE(port->opening());

  // The .invalid domain is reserved for names that do not exist. Here open() gives no port at all,
  // only the status.
  address.host = "no-such-host.invalid";
  EXPECT_FALSE(NetworkSerialPort::open(address, 175, clock, status));
  EXPECT_EQ(status, serial_unknown_host);
}

}  // namespace
}  // namespace tarvok::platform
