#include "platform/serial/open_port.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "platform/serial/network_serial_port.h"
#include "platform/serial/posix_serial_port.h"

namespace tarvok::platform {
namespace {

// Unix98 pseudo-terminal slaves.
constexpr unsigned first_pty_major = 136;
constexpr unsigned last_pty_major = 143;

bool same(const pty_identity& a, const pty_identity& b) {
  return a.device == b.device && a.made.tv_sec == b.made.tv_sec && a.made.tv_nsec == b.made.tv_nsec;
}

}  // namespace

std::optional<pty_identity> pty_named_by_number(const std::string& path) {
  struct stat node {};
  if (::lstat(path.c_str(), &node) != 0 || !S_ISCHR(node.st_mode)) return std::nullopt;
  const unsigned major_number = major(node.st_rdev);
  if (major_number < first_pty_major || major_number > last_pty_major) return std::nullopt;
  return pty_identity{node.st_rdev, node.st_ctim};
}

std::unique_ptr<DescriptorPort> PortOpener::open(int& status) {
  if (address_.what != port_address::kind::device) return NetworkSerialPort::open(address_, port_queue_size, clock_, status);
  const std::optional<pty_identity> now = pty_named_by_number(address_.path);
  if (opened_once_ && pty_ && (!now || !same(*now, *pty_))) {
    status = serial_no_device;  // that pseudo-terminal is gone for good
    return nullptr;
  }
  auto port = PosixSerialPort::open(address_.path, port_queue_size, port_queue_size, clock_, status);
  if (port && !opened_once_) {
    opened_once_ = true;
    pty_ = now;
  }
  return port;
}

}  // namespace tarvok::platform
