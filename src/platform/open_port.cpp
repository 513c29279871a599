/*
 * Chooses the port class by the kind of address: a device path gives a POSIX port, every other
 * kind a network port.
 */
#include "platform/open_port.h"

#include "platform/network_serial_port.h"
#include "platform/posix_serial_port.h"

namespace tarvok::platform {

std::unique_ptr<DescriptorPort> open_port(const port_address& address, const Clock& clock, int& status) {
  if (address.what == port_address::kind::device) {
    return PosixSerialPort::open(address.path, port_queue_size, port_queue_size, clock, status);
  }
  return NetworkSerialPort::open(address, port_queue_size, clock, status);
}

}  // namespace tarvok::platform
