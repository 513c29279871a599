/*
 * Takes now() from the monotonic clock and the time of day from the wall clock. Each text comes
 * from a single read_wall(), so its fields belong to one instant even as the second changes.
 * next_half_second() joins the two clocks, because deadlines are monotonic while the half seconds
 * follow wall time.
 */
#include "platform/time/real_clock.h"

#include <ctime>

namespace tarvok::platform {

namespace {

struct wall_reading {
  std::tm local{};
  long nanoseconds = 0;
};

wall_reading read_wall() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  wall_reading wall;
  localtime_r(&ts.tv_sec, &wall.local);
  wall.nanoseconds = ts.tv_nsec;
  return wall;
}


}  // namespace

Time RealClock::now() const {
  return std::chrono::duration_cast<Time>(std::chrono::steady_clock::now().time_since_epoch());
}

time_of_day RealClock::read_time_of_day() const {
  const wall_reading wall = read_wall();
  // Truncates to whole hundredths: 987'654'321 ns gives 98.
  return {wall.local.tm_hour, wall.local.tm_min, wall.local.tm_sec, static_cast<int>(wall.nanoseconds / 10'000'000)};
}

std::string RealClock::date_text() const {
  const wall_reading wall = read_wall();
  // tm_mon counts from 0 and tm_year from 1900; the modulo 100 in clock_fields_text() turns 126
  // (2026) into 26.
  return clock_fields_text(wall.local.tm_mon + 1, wall.local.tm_mday, wall.local.tm_year, '/');
}

std::string RealClock::time_text() const {
  const wall_reading wall = read_wall();
  return clock_fields_text(wall.local.tm_hour, wall.local.tm_min, wall.local.tm_sec, ':');
}

std::string RealClock::stamp_text() const {
  const wall_reading wall = read_wall();
  const std::tm& t = wall.local;
  return stamp_fields_text(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
                           static_cast<int>(wall.nanoseconds / 1'000'000));
}

Time RealClock::next_half_second() const {
  // The wall clock's sub-second part, carried over onto the monotonic clock. A little
  // slack puts the wake just past the change, so one wake sees it.
  constexpr long half = 500'000'000;
  constexpr Time slack = std::chrono::milliseconds(1);
  const Time monotonic = now();
  const wall_reading wall = read_wall();
  // At 730 ms into the second, 730 % 500 = 230, so the wake is 270 + 1 ms ahead. Exactly on a
  // change the remainder is 0 and a full half second is added.
  return monotonic + Time(half - wall.nanoseconds % half) + slack;
}

Time RealClock::unix_time() const {
  return std::chrono::duration_cast<Time>(std::chrono::system_clock::now().time_since_epoch());
}

}  // namespace tarvok::platform
