// Opens the port an address names, the first time and after every loss: a serial device,
// or a port on a terminal server.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <memory>
#include <optional>

#include "platform/serial/port_address.h"
#include "platform/serial/reopening_port.h"
#include "platform/time/clock.h"

namespace tarvok::platform {

inline constexpr std::size_t port_queue_size = 175;

// Which pseudo-terminal a /dev/pts/N node is: its number and when the node was made.
struct pty_identity {
  dev_t device = 0;
  timespec made{};
};
// The identity of a pseudo-terminal named by its own node (not through a link); else none.
std::optional<pty_identity> pty_named_by_number(const std::string& path);

class PortOpener {
 public:
  PortOpener(port_address address, const Clock& clock) : address_(std::move(address)), clock_(clock) {}

  // Null and a negative status when it cannot be opened (a refused connection is not known
  // yet then: it shows as a lost port). A pseudo-terminal named by its number opens again
  // only while it is the same one: once its other side has gone, the number goes to the
  // next pseudo-terminal made on the machine, which is another program's line.
  std::unique_ptr<DescriptorPort> open(int& status);

 private:
  port_address address_;
  const Clock& clock_;
  bool opened_once_ = false;
  std::optional<pty_identity> pty_;
};

}  // namespace tarvok::platform
