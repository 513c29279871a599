#include "platform/serial/posix_serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>

namespace tarvok::platform {

namespace {

std::optional<speed_t> speed_for(std::uint32_t baud) {
  switch (baud) {
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    default: return std::nullopt;
  }
}

std::optional<tcflag_t> size_for(int data_bits) {
  switch (data_bits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    case 8: return CS8;
    default: return std::nullopt;
  }
}

// Canonical mode as a filter on wakes, not as line editing: a line ends at
// answer_end, with or without its parity bit, or at a line feed; no signals,
// no flow control, no echo, and erase, kill and end of file disabled, so every
// byte reaches the program as it came.
void hold_for_answer_end(termios& t, bool on) {
  static_assert(VMIN != VEOF && VTIME != VEOL, "canonical characters would overwrite VMIN and VTIME");
  if (!on) {
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | IEXTEN);
    return;
  }
  t.c_lflag |= ICANON | IEXTEN;  // IEXTEN: the second end of line
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ISIG);
  for (const int c : {VERASE, VKILL, VEOF, VWERASE, VLNEXT, VREPRINT}) t.c_cc[c] = _POSIX_VDISABLE;
  t.c_cc[VEOL] = answer_end;
  t.c_cc[VEOL2] = static_cast<cc_t>(answer_end | 0x80);
}

// The receive mode changes twice an exchange. glibc's tcsetattr reads the
// settings before and after each change, to tell what a pty refused; the
// hold changes nothing a pty refuses, and on Linux the kernel's termios is
// the head of glibc's, so one call does.
void set_settings_now(int fd, const termios& t) {
#if defined(__linux__) && (defined(__x86_64__) || defined(__aarch64__))
  (void)::ioctl(fd, TCSETS, &t);
#else
  (void)::tcsetattr(fd, TCSANOW, &t);
#endif
}

bool known_parity(int parity_bits) {
  return parity_bits == parity_even || parity_bits == parity_odd || parity_bits == parity_none;
}

int status_for_open_error(int error) {
  switch (error) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
    case ENOTDIR: return serial_no_device;
    case EACCES:
    case EPERM:
    case EROFS: return serial_no_permission;
    case EBUSY: return serial_in_use;  // a tty another program opened with TIOCEXCL
    default: return serial_open_failed;
  }
}

// Opens and locks the device; a descriptor, or a negative status.
int open_locked(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return status_for_open_error(errno);
  int status = 0;
  if (!::isatty(fd)) {
    status = serial_not_terminal;
  } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    status = errno == EWOULDBLOCK ? serial_in_use : serial_open_failed;
  }
  if (status == 0) return fd;
  ::close(fd);
  return status;
}

}  // namespace

bool transmitter_drained(const drain_state& state, Time now) {
  if (now < state.estimate) return false;
  return state.kernel_queued == 0 || now >= state.estimate + drain_grace;
}

Time transmitter_drained_at(const drain_state& state, Time now) {
  if (now < state.estimate || transmitter_drained(state, now)) return state.estimate;
  const Time give_up = state.estimate + drain_grace;
  return std::min(now + static_cast<Time::rep>(state.kernel_queued) * state.per_character, give_up);
}

std::string com_port_path(int com_port) {
  if (com_port < 0 || com_port > 3) return "";
  return "/dev/ttyS" + std::to_string(com_port);
}

std::string serial_status_text(int status) {
  switch (status) {
    case serial_open_ok: return "serial port open";
    case serial_no_device: return "no such serial device";
    case serial_in_use: return "serial port in use by another program";
    case serial_not_terminal: return "not a serial port (not a terminal device)";
    case serial_no_permission: return "no permission to open the serial port";
    case serial_open_failed: return "serial port could not be opened or configured";
    case serial_unknown_host: return "no such terminal server host";
    default: return "unknown serial port status " + std::to_string(status);
  }
}

std::unique_ptr<PosixSerialPort> PosixSerialPort::open(const std::string& path, std::size_t rx_queue_size,
                                                       std::size_t /*tx_queue_size*/, const Clock& clock,
                                                       int& status) {
  const int fd = open_locked(path);
  if (fd < 0) {
    status = fd;
    return nullptr;
  }
  termios saved{};
  if (::tcgetattr(fd, &saved) != 0) {
    ::close(fd);
    status = serial_open_failed;
    return nullptr;
  }
  std::unique_ptr<PosixSerialPort> port(new PosixSerialPort(fd, saved, rx_queue_size, clock));
  // A 7E2 trial tells a port that frames parity from one that does not (a pty).
  port->apply_line(9600, parity_even, 7, 2);
  if (!port->apply_line(9600, parity_none, 8, 2)) {
    status = serial_open_failed;
    return nullptr;  // the destructor restores the settings and unlocks
  }
  port->rts(false);
  status = serial_open_ok;
  return port;
}

PosixSerialPort::PosixSerialPort(int fd, const termios& saved, std::size_t rx_queue_size, const Clock& clock)
    : fd_(fd), saved_(saved), clock_(clock), received_(rx_queue_size) {}

PosixSerialPort::~PosixSerialPort() { close(); }

void PosixSerialPort::close() {
  if (fd_ < 0) return;
  ::tcsetattr(fd_, TCSANOW, &saved_);
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

bool PosixSerialPort::apply_line(std::uint32_t baud, int parity_bits, int data_bits, int stop_bits) {
  if (!known_parity(parity_bits)) parity_bits = framing_.parity_bits;
  if (!size_for(data_bits)) data_bits = framing_.data_bits;
  if (!speed_for(baud)) baud = baud_;
  const speed_t speed = *speed_for(baud);
  const tcflag_t size = *size_for(data_bits);

  termios wanted{};
  if (::tcgetattr(fd_, &wanted) != 0) return false;
  ::cfmakeraw(&wanted);
  wanted.c_iflag &= ~(INPCK | IXON | IXOFF);  // characters with bad parity still arrive, as from the UART
  wanted.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  wanted.c_cflag |= CLOCAL | CREAD | size;
  if (parity_bits != parity_none) wanted.c_cflag |= PARENB;
  if (parity_bits == parity_odd) wanted.c_cflag |= PARODD;
  if (stop_bits != 1) wanted.c_cflag |= CSTOPB;
  wanted.c_cc[VMIN] = 0;
  wanted.c_cc[VTIME] = 0;
  ::cfsetispeed(&wanted, speed);
  ::cfsetospeed(&wanted, speed);

  // On a pty tcsetattr may report EINVAL although the speed was taken: believe the read-back.
  const int set_result = ::tcsetattr(fd_, TCSANOW, &wanted);
  termios got{};
  if (::tcgetattr(fd_, &got) != 0) return false;
  if (set_result != 0 && ::cfgetospeed(&got) != speed) return false;

  line_ = got;
  if (holding_) apply_receive_mode();
  baud_ = baud;
  stop_bits_ = stop_bits == 1 ? 1 : 2;
  framing_.parity_bits = parity_bits;
  framing_.data_bits = data_bits;
  const bool kept_frame = (got.c_cflag & CSIZE) == size && (got.c_cflag & PARENB) == (wanted.c_cflag & PARENB);
  if (parity_bits != parity_none && !kept_frame) framing_.in_software = true;
  return true;
}

void PosixSerialPort::set_line(std::uint32_t baud, int parity_bits, int data_bits, int stop_bits) {
  apply_line(baud, parity_bits, data_bits, stop_bits);
}

void PosixSerialPort::set_baud(std::uint32_t baud) {
  apply_line(baud, framing_.parity_bits, framing_.data_bits, stop_bits_);
}

void PosixSerialPort::set_parity(int parity_bits) {
  apply_line(baud_, parity_bits, parity_bits == parity_none ? 8 : 7, stop_bits_);
}

void PosixSerialPort::set_rx_handler(std::function<int(std::uint8_t)> handler) {
  received_.set_handler(std::move(handler));
}

int PosixSerialPort::getc() { return received_.getc(); }

void PosixSerialPort::write(std::string_view bytes) {
  tx_queue_.insert(tx_queue_.end(), bytes.begin(), bytes.end());
  pump_transmit();
}

void PosixSerialPort::flush_rx() {
  // What the kernel holds has already arrived. With the receiver off, the
  // next read drops it just as this one would, so it is read only while on.
  if (received_.enabled()) take_in_waiting();
  received_.clear();
}

void PosixSerialPort::flush_tx() {
  tx_queue_.clear();
  if (fd_ >= 0) ::tcflush(fd_, TCOFLUSH);
  kernel_idle_at_ = std::min(kernel_idle_at_, clock_.now());
}

void PosixSerialPort::rx_enable(bool on) {
  // Bytes waiting in the kernel arrived under the old setting.
  take_in_waiting();
  received_.enable(on);
}

void PosixSerialPort::hold_until_answer_end(bool on) {
  if (fd_ < 0 || on == holding_) return;
  holding_ = on;
  apply_receive_mode();
  if (!on) pump_receive();
}

void PosixSerialPort::take_in_waiting() {
  if (holding_) {
    hold_until_answer_end(false);
  } else {
    pump_receive();
  }
}

void PosixSerialPort::apply_receive_mode() {
  termios t = line_;
  hold_for_answer_end(t, holding_);
  set_settings_now(fd_, t);
}

void PosixSerialPort::tx_enable(bool on) {
  tx_enabled_ = on;
  pump_transmit();
}

void PosixSerialPort::rts(bool on) {
  if (!has_modem_lines_) return;
  int bits = TIOCM_RTS;
  // A pty has no modem lines, and does not grow them: not asked twice a frame.
  if (::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bits) != 0 && (errno == ENOTTY || errno == EINVAL)) {
    has_modem_lines_ = false;
  }
}

Time PosixSerialPort::character_time() const {
  const auto bits = static_cast<Time::rep>(framing_.bits_per_character(stop_bits_));
  return Time(bits * 1'000'000'000 / static_cast<Time::rep>(baud_));
}

// Before the estimate the transmitter is busy whatever the kernel holds, so
// the kernel is asked only once the estimate has passed.
drain_state PosixSerialPort::drain(Time now) const {
  int queued = 0;
  if (now < kernel_idle_at_ || fd_ < 0 || ::ioctl(fd_, TIOCOUTQ, &queued) != 0) queued = 0;
  return {kernel_idle_at_, static_cast<std::size_t>(std::max(queued, 0)), character_time()};
}

bool PosixSerialPort::tx_empty() const {
  const Time now = clock_.now();
  return tx_queue_.empty() && transmitter_drained(drain(now), now);
}

Time PosixSerialPort::tx_idle_at() const {
  const Time now = clock_.now();
  if (tx_queue_.empty()) return transmitter_drained_at(drain(now), now);
  return std::max(now, kernel_idle_at_) + static_cast<Time::rep>(tx_queue_.size()) * character_time();
}

short PosixSerialPort::wanted_events() const {
  if (fd_ < 0 || lost_) return 0;
  const bool sending = tx_enabled_ && !tx_queue_.empty();
  return static_cast<short>(POLLIN | (sending ? POLLOUT : 0));
}

void PosixSerialPort::on_ready(short revents) {
  if ((revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0) {
    const bool hung_up = !pump_receive();
    if (hung_up && (revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) lose_line();
  }
  if ((revents & POLLOUT) != 0) pump_transmit();
}

void PosixSerialPort::lose_line() { lost_ = true; }

bool PosixSerialPort::pump_receive() {
  if (fd_ < 0) return false;
  std::array<std::uint8_t, 256> buffer{};
  for (;;) {
    const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
    if (n > 0) {
      std::for_each(buffer.begin(), buffer.begin() + n, [this](std::uint8_t byte) { take_in(byte); });
      if (holding_) {
        // Held, the kernel gives only an ended line: the answer is in, what follows
        // it is read as it comes.
        holding_ = false;
        apply_receive_mode();
        continue;
      }
      // A short read emptied the kernel's queue; more wakes the waiter again.
      if (static_cast<std::size_t>(n) < buffer.size()) return true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // Nothing more now (EAGAIN), or the other end went away (0, EIO).
    return n < 0 && errno == EAGAIN;
  }
}

void PosixSerialPort::take_in(std::uint8_t byte) { received_.take_in(framing_.incoming(byte)); }

void PosixSerialPort::pump_transmit() {
  if (fd_ < 0 || !tx_enabled_) return;
  std::array<std::uint8_t, 256> buffer{};
  while (!tx_queue_.empty()) {
    const std::size_t count = std::min(buffer.size(), tx_queue_.size());
    std::transform(tx_queue_.begin(), tx_queue_.begin() + static_cast<std::ptrdiff_t>(count), buffer.begin(),
                   [this](std::uint8_t ch) { return framing_.outgoing(ch); });
    const ssize_t n = ::write(fd_, buffer.data(), count);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return;  // the rest goes when the port is writable
    if (n <= 0) {
      tx_queue_.clear();  // a dead line: the bytes are lost, as on a cut cable
      lose_line();
      return;
    }
    tx_queue_.erase(tx_queue_.begin(), tx_queue_.begin() + n);
    kernel_idle_at_ = std::max(kernel_idle_at_, clock_.now()) + n * character_time();
  }
}

}  // namespace tarvok::platform
