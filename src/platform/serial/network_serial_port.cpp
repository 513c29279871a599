/*
 * Carries a serial port's bytes over a non-blocking TCP socket, driven by a poll loop:
 * wanted_events names what to wait for, and on_ready completes the connection and then moves
 * bytes. Written data waits in held_ until the transmitter is enabled, then move_held_data passes
 * it to outgoing_, which pump_transmit empties into the socket. Telnet commands skip held_ and
 * join outgoing_ directly. The socket cannot show when the remote line falls idle, so
 * line_idle_at_ estimates it from the character time. Once lost_ is set nothing here clears it;
 * recovery takes a new port.
 */
#include "platform/serial/network_serial_port.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "platform/serial/posix_serial_port.h"

namespace tarvok::platform {
namespace {

// Frees the resolver's list on every way out of open, including the early returns.
struct address_list {
  addrinfo* first = nullptr;
  ~address_list() {
    if (first) ::freeaddrinfo(first);
  }
};

}  // namespace

std::unique_ptr<NetworkSerialPort> NetworkSerialPort::open(const port_address& address, std::size_t rx_queue_size,
                                                           const Clock& clock, int& status) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  address_list found;
  if (::getaddrinfo(address.host.c_str(), address.service.c_str(), &hints, &found.first) != 0 || !found.first) {
    status = serial_unknown_host;
    return nullptr;
  }
  // Only the first address found is tried; the others are freed unused.
  const addrinfo& target = *found.first;
  const int fd = ::socket(target.ai_family, target.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, target.ai_protocol);
  if (fd < 0) {
    status = serial_open_failed;
    return nullptr;
  }
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);  // a frame goes out whole, at once
  const bool telnet = address.what == port_address::kind::rfc2217;
  // The port owns the descriptor from here on, so its destructor closes it.
  std::unique_ptr<NetworkSerialPort> port(new NetworkSerialPort(fd, telnet, rx_queue_size, clock));
  if (::connect(fd, target.ai_addr, target.ai_addrlen) == 0) {
    port->finish_connect();
  } else if (errno != EINPROGRESS) {
    port->lost_ = true;  // refused at once: retried like any lost port
  }
  status = serial_open_ok;
  return port;
}

// The telnet opening is only queued here. It is first in outgoing_, so it precedes any settings
// made while the connection is pending.
NetworkSerialPort::NetworkSerialPort(int fd, bool telnet, std::size_t rx_queue_size, const Clock& clock)
    : fd_(fd), clock_(clock), received_(rx_queue_size), connect_deadline_(clock.now() + connect_patience) {
  if (telnet) {
    telnet_.emplace();
    outgoing_ = telnet_->start();
  }
}

NetworkSerialPort::~NetworkSerialPort() {
  if (fd_ >= 0) ::close(fd_);
}

// An overdue connection counts as lost by the clock alone, without a socket event and with lost_
// still false.
bool NetworkSerialPort::lost() const { return lost_ || (!connected_ && clock_.now() >= connect_deadline_); }

std::optional<std::uint32_t> NetworkSerialPort::reported_baud() const {
  return telnet_ ? telnet_->reported_baud() : std::nullopt;
}

void NetworkSerialPort::control(const std::string& bytes) {
  if (!telnet_) return;  // a raw stream: the server's settings are fixed
  outgoing_ += bytes;
  if (connected_) pump_transmit();
}

// An unsupported value leaves the previous setting in place, except that any stop bit count other
// than 1 becomes 2. A raw stream records the settings too, because character_time works from them.
void NetworkSerialPort::set_line(std::uint32_t baud, int parity_bits, int data_bits, int stop_bits) {
  if (is_line_rate(baud)) baud_ = baud;
  if (parity_bits == parity_even || parity_bits == parity_odd || parity_bits == parity_none) {
    framing_.parity_bits = parity_bits;
  }
  if (data_bits >= 5 && data_bits <= 8) framing_.data_bits = data_bits;
  stop_bits_ = stop_bits == 1 ? 1 : 2;
  if (!telnet_) return;
  control(telnet_->set_baud(baud_) + telnet_->set_data_size(framing_.data_bits) +
          telnet_->set_parity(framing_.parity_bits) + telnet_->set_stop_size(stop_bits_));
}

void NetworkSerialPort::set_baud(std::uint32_t baud) {
  if (!is_line_rate(baud)) return;
  baud_ = baud;
  if (telnet_) control(telnet_->set_baud(baud_));
}

void NetworkSerialPort::set_parity(int parity_bits) {
  if (parity_bits != parity_even && parity_bits != parity_odd && parity_bits != parity_none) return;
  framing_.parity_bits = parity_bits;
  // Parity takes the place of the eighth data bit, so the size changes along with it.
  framing_.data_bits = parity_bits == parity_none ? 8 : 7;
  if (telnet_) control(telnet_->set_data_size(framing_.data_bits) + telnet_->set_parity(parity_bits));
}

void NetworkSerialPort::write(std::string_view bytes) {
  if (!connected_ || lost_) return;
  held_.insert(held_.end(), bytes.begin(), bytes.end());
  if (tx_enabled_) move_held_data();
}

void NetworkSerialPort::flush_rx() {
  // Reading first brings in bytes already waiting in the socket, so that the clear drops them too.
  if (connected_) pump_receive();
  received_.clear();
  if (telnet_) control(telnet_->purge(true, false));
}

// Bytes already in outgoing_ stay, since telnet commands are mixed in with the data there. The
// minimum can bring the idle estimate forward to now but never postpones it.
void NetworkSerialPort::flush_tx() {
  held_.clear();
  line_idle_at_ = std::min(line_idle_at_, clock_.now());
  if (telnet_) control(telnet_->purge(false, true));
}

void NetworkSerialPort::rx_enable(bool on) {
  if (connected_) pump_receive();  // what came before arrived under the old setting
  received_.enable(on);
}

void NetworkSerialPort::tx_enable(bool on) {
  tx_enabled_ = on;
  if (on) move_held_data();
}

// Sends a command only on a change; rts_ starts false, so a first rts(false) sends nothing.
void NetworkSerialPort::rts(bool on) {
  if (telnet_ && on != rts_) control(telnet_->set_rts(on));
  rts_ = on;
}

// In nanoseconds, rounded down: 9600 baud with 8 data bits, no parity and 2 stop bits is 11 bits,
// so 11,000,000,000 / 9600 gives 1,145,833.
Time NetworkSerialPort::character_time() const {
  const auto bits = static_cast<Time::rep>(framing_.bits_per_character(stop_bits_));
  return Time(bits * 1'000'000'000 / static_cast<Time::rep>(baud_));
}

bool NetworkSerialPort::tx_empty() const {
  if (!connected_ || lost()) return true;
  const Time now = clock_.now();
  if (!held_.empty() || now < line_idle_at_) return false;
  // A server that stops reading is given up on, so no caller waits for ever.
  return outgoing_.empty() || now >= line_idle_at_ + drain_grace;
}

Time NetworkSerialPort::tx_idle_at() const {
  if (!connected_ || lost()) return clock_.now();
  if (!held_.empty()) {
    // Held bytes are timed as if released now, behind whatever the line still has to send.
    return std::max(clock_.now(), line_idle_at_) + static_cast<Time::rep>(held_.size()) * character_time();
  }
  // Bytes the socket would not take yet go when it turns writable, which wakes the waiter.
  return outgoing_.empty() ? line_idle_at_ : line_idle_at_ + drain_grace;
}

short NetworkSerialPort::wanted_events() const {
  if (fd_ < 0 || lost()) return 0;
  // A pending connect makes the socket writable when it succeeds or fails. Later, POLLOUT is
  // requested only while bytes wait, as an idle socket is nearly always writable and would wake
  // poll continually.
  if (!connected_) return POLLOUT;
  return static_cast<short>(POLLIN | (outgoing_.empty() ? 0 : POLLOUT));
}

void NetworkSerialPort::on_ready(short revents) {
  if (lost_) return;
  if (!connected_) {
    finish_connect();
    return;
  }
  if ((revents & (POLLIN | POLLHUP | POLLERR)) != 0) pump_receive();
  if ((revents & POLLOUT) != 0) pump_transmit();
}

void NetworkSerialPort::finish_connect() {
  int error = 0;
  socklen_t length = sizeof error;
  // SO_ERROR holds the outcome of a non-blocking connect; writability alone does not mean success.
  if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
    lost_ = true;  // refused, unreachable: retried like a lost port
    return;
  }
  connected_ = true;
  pump_transmit();  // the telnet options and settings that waited for the connection
}

void NetworkSerialPort::move_held_data() {
  if (held_.empty() || !connected_) return;
  const std::string data(held_.begin(), held_.end());
  outgoing_ += telnet_ ? telnet_->data(data) : data;
  // Counts the characters in held_, not the bytes telnet made of them, and so must run before the
  // clear. Starting from the later of now and the old estimate queues new data behind data still
  // on the line.
  line_idle_at_ = std::max(line_idle_at_, clock_.now()) + static_cast<Time::rep>(held_.size()) * character_time();
  held_.clear();
  pump_transmit();
}

void NetworkSerialPort::pump_receive() {
  std::array<char, 1024> buffer{};
  std::string data;
  std::string replies;
  while (!lost_) {
    const ssize_t n = ::recv(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n <= 0) {
      lost_ = true;  // the server closed the connection or it broke
      break;
    }
    const std::string_view got(buffer.data(), static_cast<std::size_t>(n));
    if (telnet_) {
      telnet_->receive(got, data, replies);
    } else {
      data.append(got);
    }
  }
  // Runs after a loss as well, so bytes that came just before the server closed are still
  // delivered.
  for (const char ch : data) received_.take_in(static_cast<std::uint8_t>(ch));
  if (!replies.empty()) control(replies);
}

void NetworkSerialPort::pump_transmit() {
  while (!outgoing_.empty() && connected_ && !lost_) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error here instead of a SIGPIPE,
    // which by default ends the process.
    const ssize_t n = ::send(fd_, outgoing_.data(), outgoing_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;  // the rest when writable
    if (n <= 0) {
      lost_ = true;
      outgoing_.clear();
      return;
    }
    // A send may take only part of the bytes; the remainder keeps its order for the next pass.
    outgoing_.erase(0, static_cast<std::size_t>(n));
  }
}

}  // namespace tarvok::platform
