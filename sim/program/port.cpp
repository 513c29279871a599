/*
 * Opens the simulator's end of the line, either as a pseudo-terminal master with its slave side
 * held open too, or as a serial device, and translates rates, parity and bytes between the model's
 * line settings and termios. A non-negative slave_fd_ marks the pty case, and the methods branch
 * on it: a pty passes bytes untouched and reads the sender's rate from the slave's termios, while
 * a device works from settings_, which follow() updates.
 */
#include "program/port.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace simprog {

namespace {

struct Speed {
  std::uint32_t baud;
  speed_t code;
};
constexpr std::array<Speed, 7> speeds{
    {{300, B300}, {600, B600}, {1200, B1200}, {2400, B2400}, {4800, B4800}, {9600, B9600}, {19200, B19200}}};

speed_t speed_code(std::uint32_t baud) {
  for (const auto& s : speeds)
    if (s.baud == baud) return s.code;
  return B9600;
}

std::uint32_t baud_of(speed_t code) {
  for (const auto& s : speeds)
    if (s.code == code) return s.baud;
  return 0;  // a rate no device uses: everything sent at it is noise
}

std::string errno_text(const std::string& what) { return what + ": " + std::strerror(errno); }

// cfmakeraw leaves eight bits without parity, so the frame bits are cleared and chosen again after
// it. With parity the character is CS7 plus PARENB, seven data bits and a parity bit that the
// driver makes; without it, CS8. PARENB alone means even parity, and PARODD turns it to odd.
void set_line(termios& t, sim::LineSettings s) {
  cfmakeraw(&t);
  t.c_cflag |= CLOCAL | CREAD | CSTOPB;
  t.c_cflag &= ~(CSIZE | PARENB | PARODD);
  t.c_cflag |= s.parity == sim::Parity::none ? CS8 : CS7 | PARENB;
  if (s.parity == sim::Parity::odd) t.c_cflag |= PARODD;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, speed_code(s.baud));
  cfsetospeed(&t, speed_code(s.baud));
}

// tcsetattr may report a failure for a part the port cannot keep and still apply the rest,
// so the rate is read back instead of trusting the return code.
bool configure(int fd, sim::LineSettings s) {
  termios t{};
  if (tcgetattr(fd, &t) != 0) return false;
  set_line(t, s);
  tcsetattr(fd, TCSANOW, &t);
  return tcgetattr(fd, &t) == 0 && cfgetospeed(&t) == speed_code(s.baud);
}

}  // namespace

Port::Port(int fd, int slave_fd, std::string name, sim::LineSettings settings)
    : fd_(fd), slave_fd_(slave_fd), name_(std::move(name)), settings_(settings) {}

// The source is left with -1 in both descriptors, so its destructor closes nothing; open_pty and
// open_device depend on this when they move a Port into the optional they return.
Port::Port(Port&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      slave_fd_(std::exchange(other.slave_fd_, -1)),
      name_(std::move(other.name_)),
      settings_(other.settings_) {}

Port::~Port() {
  if (slave_fd_ >= 0) close(slave_fd_);
  if (fd_ >= 0) close(fd_);
}

std::optional<Port> Port::open_pty(sim::LineSettings initial, std::string& error) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0) {
    error = errno_text("posix_openpt");
    return std::nullopt;
  }
  const char* name = (grantpt(master) == 0 && unlockpt(master) == 0) ? ptsname(master) : nullptr;
  const int slave = name ? open(name, O_RDWR | O_NOCTTY) : -1;
  if (slave < 0) {
    // The text is made before close, which may change errno.
    error = errno_text("pseudo-terminal");
    close(master);
    return std::nullopt;
  }
  Port port(master, slave, name, initial);
  // A pty keeps only the rate and forces 8 bits without parity; the raw mode is what matters.
  termios t{};
  tcgetattr(slave, &t);
  set_line(t, initial);
  tcsetattr(slave, TCSANOW, &t);
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  return port;
}

std::optional<Port> Port::open_device(const std::string& path, sim::LineSettings settings, std::string& error) {
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    error = errno_text(path);
    return std::nullopt;
  }
  if (!configure(fd, settings)) {
    error = errno_text(path + ": cannot set the line");
    close(fd);
    return std::nullopt;
  }
  return Port(fd, -1, path, settings);
}

std::uint32_t Port::sender_baud() const {
  if (slave_fd_ < 0) return settings_.baud;
  termios t{};
  if (tcgetattr(slave_fd_, &t) != 0) return settings_.baud;
  return baud_of(cfgetospeed(&t));
}

std::string Port::sender_line_text() const {
  termios t{};
  const bool read = tcgetattr(slave_fd_ >= 0 ? slave_fd_ : fd_, &t) == 0;
  const bool odd = read && (t.c_cflag & PARODD) != 0;
  return std::to_string(sender_baud()) + " baud, PARODD " + (odd ? "on" : "off");
}

std::uint8_t Port::wire_byte(std::uint8_t received) const {
  if (slave_fd_ >= 0) return received;
  // With parity only the low seven bits of the received byte count: 0xC1 becomes 0x41 before
  // frame_parity is applied.
  return sim::frame_parity(settings_.parity == sim::Parity::none ? received : received & 0x7F, settings_.parity);
}

std::uint8_t Port::output_byte(std::uint8_t wire) const {
  if (slave_fd_ >= 0 || settings_.parity == sim::Parity::none) return wire;
  // Under CS7 and PARENB the driver adds the parity bit itself, so only the data bits are handed
  // over: 0xC1 is written as 0x41.
  return wire & 0x7F;
}

void Port::follow(sim::LineSettings settings) {
  if (settings == settings_) return;
  settings_ = settings;
  if (slave_fd_ >= 0) return;
  // Bytes already written must leave under the old settings, since configure applies the new ones
  // at once with TCSANOW.
  tcdrain(fd_);
  configure(fd_, settings);
}

}  // namespace simprog
