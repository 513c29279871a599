// Opens the port an address names, the first time and after every loss: a serial device,
// or a port on a terminal server.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "platform/serial/line_identity.h"
#include "platform/serial/port_address.h"
#include "platform/serial/reopening_port.h"
#include "platform/time/clock.h"

namespace tarvok::platform {

inline constexpr std::size_t port_queue_size = 175;

class PortOpener {
 public:
  PortOpener(port_address address, const Clock& clock) : address_(std::move(address)), clock_(clock) {}

  // Null and a negative status when it cannot be opened (a refused connection is not known
  // yet then: it shows as a lost port). A device is opened where its name leads now, through
  // whatever link names it; a pseudo-terminal the name reached before and which has gone is
  // never taken again by its number (see reopening_refused).
  std::unique_ptr<DescriptorPort> open(int& status);

  // What opening the address again would reach, beside the port `held` (one this opener opened).
  reopening_reach reopening_would_reach(const SerialPort& held) const;

 private:
  std::unique_ptr<DescriptorPort> open_device(int& status);

  port_address address_;
  const Clock& clock_;
  std::optional<line_identity> opened_;  // the device line last opened
};

}  // namespace tarvok::platform
