// The host's clocks: steady_clock for deadlines, the local wall clock for the time of day.
#pragma once

#include "platform/time/clock.h"

namespace tarvok::platform {

class RealClock : public Clock {
 public:
  Time now() const override;
  time_of_day read_time_of_day() const override;
  std::string date_text() const override;
  std::string time_text() const override;
  std::string stamp_text() const override;
  Time next_half_second() const override;
  Time unix_time() const override;
};

}  // namespace tarvok::platform
