#pragma once

#include <cstdint>
#include <optional>

#include "model/line.h"

namespace sim {

// A pty hands over a whole burst at once; on a wire each character waits for the one before.
// Gives the time a character's stop bit would end at the receiver.
class WireClock {
 public:
  Time arrival(Time received, std::uint32_t baud);

 private:
  std::optional<Time> last_end_;
};

}  // namespace sim
