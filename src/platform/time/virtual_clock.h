// A clock that moves only when told to, so that tests (and the simulation) can let
// seconds pass in microseconds. The wall clock is the start time plus now().
#pragma once

#include <ctime>

#include "platform/time/clock.h"

namespace tarvok::platform {

class VirtualClock : public Clock {
 public:
  // Only the calendar fields of wall_start are read (year, month, day, hour, minute,
  // second); it is taken as local time with no daylight-saving jumps.
  explicit VirtualClock(const std::tm& wall_start);

  Time now() const override { return now_; }
  time_of_day read_time_of_day() const override;
  std::string date_text() const override;
  std::string time_text() const override;
  std::string stamp_text() const override;
  Time next_half_second() const override;
  // The start time read as UTC, plus now().
  Time unix_time() const override { return wall_start_ + now_; }

  // Time never runs backwards: an earlier t is ignored, a negative d too.
  void advance_to(Time t);
  void advance_by(Time d);

 private:
  std::chrono::seconds wall_start_;  // seconds since 1970-01-01 00:00, as a local calendar
  Time now_{0};
};

// 2026-12-22 12:00:00, a convenient start for tests.
std::tm default_virtual_start();

}  // namespace tarvok::platform
