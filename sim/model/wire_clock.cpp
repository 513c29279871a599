/*
 * Remembers one end time, so a burst's characters follow each other without overlapping.
 */
#include "model/wire_clock.h"

#include <algorithm>

namespace sim {

Time WireClock::arrival(Time received, std::uint32_t baud) {
  const Time start = last_end_ ? std::max(received, *last_end_) : received;
  last_end_ = start + character_time(baud);
  return *last_end_;
}

}  // namespace sim
