// Opens the port an address names: a serial device, or a port on a terminal server.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/clock.h"
#include "platform/port_address.h"
#include "platform/reopening_port.h"

namespace tarvok::platform {

inline constexpr std::size_t port_queue_size = 175;

// Null and a negative status when it cannot be opened (a refused connection is not known
// yet then: it shows as a lost port).
std::unique_ptr<DescriptorPort> open_port(const port_address& address, const Clock& clock, int& status);

}  // namespace tarvok::platform
