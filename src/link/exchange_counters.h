// What the link has done since start, as the monitoring system counts it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/time/time.h"

namespace tarvok::link {

struct exchange_counters {
  std::uint64_t frames_sent = 0;
  std::uint64_t answers_received = 0;
  std::uint64_t timeouts = 0;
  // Unix time of each unit's last answer (switch unit, unit A, unit B).
  std::array<std::optional<platform::Time>, 3> last_answer;
};

}  // namespace tarvok::link
