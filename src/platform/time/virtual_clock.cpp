/*
 * Keeps a simulated wall clock as two numbers: a start in whole seconds, fixed by the constructor,
 * and a nanosecond count that moves only through advance_to and advance_by. The date, time and
 * stamp readings add the two and split the sum into calendar fields. No time zone is consulted, so
 * a given start and count give the same fields on every machine.
 */
#include "platform/time/virtual_clock.h"

namespace tarvok::platform {

namespace {

using std::chrono::days;
using std::chrono::seconds;

struct wall_reading {
  std::chrono::year_month_day date;
  std::chrono::hh_mm_ss<Time> time;
};

// The floor to whole days leaves a remainder from 0 up to just under 24 hours, even for a moment
// before 1970, where truncation would give a negative time of day.
wall_reading read_wall(seconds wall_start, Time now) {
  const Time wall = wall_start + now;
  const auto day = std::chrono::floor<days>(wall);
  return {std::chrono::year_month_day{std::chrono::sys_days{day}}, std::chrono::hh_mm_ss<Time>{wall - day}};
}

}  // namespace

std::tm default_virtual_start() {
  std::tm start{};
  start.tm_year = 2026 - 1900;
  start.tm_mon = 11;
  start.tm_mday = 22;
  start.tm_hour = 12;
  return start;
}

VirtualClock::VirtualClock(const std::tm& wall_start) {
  // std::tm counts years from 1900 and months from 0, so 126 and 11 become 2026 and 12. Nothing is
  // range-checked here: tm_mon must be 0 to 11.
  const std::chrono::year_month_day date{std::chrono::year{wall_start.tm_year + 1900},
                                         std::chrono::month{static_cast<unsigned>(wall_start.tm_mon + 1)},
                                         std::chrono::day{static_cast<unsigned>(wall_start.tm_mday)}};
  wall_start_ = std::chrono::sys_days{date}.time_since_epoch() + std::chrono::hours{wall_start.tm_hour} +
                std::chrono::minutes{wall_start.tm_min} + seconds{wall_start.tm_sec};
}

time_of_day VirtualClock::read_time_of_day() const {
  const auto wall = read_wall(wall_start_, now_);
  // The last field is hundredths, truncated and not rounded: 999 ms gives 99, so it stays within 0
  // to 99.
  return {static_cast<int>(wall.time.hours().count()), static_cast<int>(wall.time.minutes().count()),
          static_cast<int>(wall.time.seconds().count()),
          static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(wall.time.subseconds()).count() / 10)};
}

std::string VirtualClock::date_text() const {
  const auto wall = read_wall(wall_start_, now_);
  return clock_fields_text(static_cast<int>(static_cast<unsigned>(wall.date.month())),
                          static_cast<int>(static_cast<unsigned>(wall.date.day())),
                          static_cast<int>(wall.date.year()), '/');
}

std::string VirtualClock::time_text() const {
  const time_of_day t = read_time_of_day();
  return clock_fields_text(t.hour, t.minute, t.second, ':');
}

std::string VirtualClock::stamp_text() const {
  const auto wall = read_wall(wall_start_, now_);
  return stamp_fields_text(static_cast<int>(wall.date.year()), static_cast<int>(static_cast<unsigned>(wall.date.month())),
                           static_cast<int>(static_cast<unsigned>(wall.date.day())),
                           static_cast<int>(wall.time.hours().count()), static_cast<int>(wall.time.minutes().count()),
                           static_cast<int>(wall.time.seconds().count()),
                           static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(wall.time.subseconds()).count()));
}

Time VirtualClock::next_half_second() const {
  // The wall clock starts on a whole second, so its half seconds are those of now().
  constexpr Time half = std::chrono::milliseconds(500);
  // The integer division drops the part of a half second already gone: 1.2 s gives 2, then 3
  // halves, or 1.5 s. At exactly 1.5 s the result is 2 s, strictly later than now, so a loop that
  // waits for it makes progress.
  return (now_ / half + 1) * half;
}

void VirtualClock::advance_to(Time t) {
  if (t > now_) now_ = t;
}

void VirtualClock::advance_by(Time d) {
  if (d > Time::zero()) now_ += d;
}

}  // namespace tarvok::platform
