// The half-second beat: every pass from below 50 hundredths to 50 or more, or
// back, is one step of `poll_tick`. Every layer that waits on the beat uses
// these; none of them busy-waits, each sleeps in the wait primitive.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/time/clock.h"
#include "platform/time/waiter.h"
#include "polling/schedule.h"

namespace tarvok::polling {

// What waiting on the beat needs: the clock, the wait primitive and the
// question whether a terminating signal asks the program to end.
struct beat_services {
  const platform::Clock& clock;
  platform::Waiter& waiter;
  const std::function<bool()>& stop_requested;
};

// One step of `poll_tick`.
inline constexpr platform::Time half_second = std::chrono::milliseconds(500);

// Reads the clock; advances `poll_tick` on a half-second change. True when it advanced.
bool count_half_second(schedule& sched, const platform::Clock& clock);
// After a sleep that began before the half-second change at `first_change`
// (monotonic, from Clock::next_half_second): counts the changes that fell by
// `now`, half a second apart, as count_half_second would have counted them
// one pass at a time. A change the wall clock shows a little early is left to
// count_half_second. Returns how many it counted.
std::int64_t count_changes_slept(schedule& sched, platform::Time first_change, platform::Time now);
// Sleeps until the clock's hundredths reading is 5 or less: the start of a
// second, from which the next half-second change is counted. False when a
// terminating signal cut the wait short.
bool wait_for_second_start(schedule& sched, const beat_services& beat);
// Waits until `changes` half-second changes have passed. False when a
// terminating signal cut the wait short.
bool wait_half_seconds(schedule& sched, const beat_services& beat, int changes);

}  // namespace tarvok::polling
