/*
 * Picks a network or a device port by the kind of address, and for a device guards against the
 * name changing its target. The name is resolved to a node, that node is opened, and the stamp of
 * the open descriptor must match before the identity is kept in opened_, which the next open
 * compares against.
 */
#include "platform/serial/open_port.h"

#include <sys/stat.h>

#include "platform/serial/network_serial_port.h"
#include "platform/serial/posix_serial_port.h"

namespace tarvok::platform {
namespace {

std::optional<node_stamp> stamp_of_descriptor(int fd) {
  struct stat node {};
  if (::fstat(fd, &node) != 0) return std::nullopt;
  return stamp_of(node);
}

}  // namespace

std::unique_ptr<DescriptorPort> PortOpener::open(int& status) {
  if (address_.what != port_address::kind::device) return NetworkSerialPort::open(address_, port_queue_size, clock_, status);
  return open_device(status);
}

std::unique_ptr<DescriptorPort> PortOpener::open_device(int& status) {
  const std::optional<line_identity> now = identify_line(address_.path);
  if (!now || (opened_ && reopening_refused(*opened_, *now))) {
    status = serial_no_device;
    return nullptr;
  }
  // The node just identified, not the name again: a link may move in between.
  auto port = PosixSerialPort::open(now->node_path, port_queue_size, port_queue_size, clock_, status);
  if (!port) return nullptr;
  const std::optional<node_stamp> held = stamp_of_descriptor(port->fd());
  // On a mismatch or a failed fstat, returning null destroys port, which restores the line
  // settings and drops the lock.
  if (!held || !same_stamp(*held, now->node)) {
    status = serial_no_device;  // made anew while it was being opened
    return nullptr;
  }
  // Set only on success, so a failed attempt leaves the earlier identity to compare with.
  opened_ = now;
  return port;
}

reopening_reach PortOpener::reopening_would_reach(const SerialPort& held) const {
  if (address_.what != port_address::kind::device) return reopening_reach::same_device;
  const auto* device = dynamic_cast<const DescriptorPort*>(&held);
  const std::optional<node_stamp> node = device ? stamp_of_descriptor(device->fd()) : std::nullopt;
  // Also the answer when held is no DescriptorPort or its descriptor is closed.
  if (!node) return reopening_reach::nothing_new;
  return reach_of_name(*node, identify_line(address_.path));
}

}  // namespace tarvok::platform
