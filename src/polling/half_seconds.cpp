/*
 * Keeps poll_tick in step with the clock, either by comparing the wall clock's half with the
 * stored phase or by arithmetic after a long sleep. The waiting functions check for a stop request
 * before each sleep.
 */
#include "polling/half_seconds.h"

namespace tarvok::polling {

bool count_half_second(schedule& s, const platform::Clock& clock) {
  s.time_of_day = clock.read_time_of_day();
  const int phase = s.time_of_day.hundredths >= 50 ? 1 : 0;
  if (phase == s.half_second_phase) return false;
  s.half_second_phase = phase;
  ++s.poll_tick;
  return true;
}

std::int64_t count_changes_slept(schedule& s, platform::Time first_change, platform::Time now) {
  if (now < first_change) return 0;
  // With the first change at 10.0 s and now at 11.2 s this is 1 + 2 = 3 changes, and phase 0
  // becomes 1.
  const std::int64_t changes = 1 + (now - first_change) / half_second;
  s.poll_tick += changes;
  s.half_second_phase = static_cast<int>((s.half_second_phase + changes) % 2);
  return changes;
}

bool wait_for_second_start(schedule& sched, const beat_services& beat) {
  while (beat.clock.read_time_of_day().hundredths > 5) {
    if (beat.stop_requested()) return false;
    beat.waiter.wait_until(beat.clock.next_half_second());
  }
  // Counting starts from this second: its first half is the current phase.
  sched.half_second_phase = 0;
  return true;
}

bool wait_half_seconds(schedule& sched, const beat_services& beat, int changes) {
  int passed = 0;
  while (passed < changes) {
    if (beat.stop_requested()) return false;
    // Counting comes before sleeping, so a change that has already happened is not slept past.
    if (count_half_second(sched, beat.clock)) {
      ++passed;
      continue;
    }
    beat.waiter.wait_until(beat.clock.next_half_second());
  }
  return true;
}

}  // namespace tarvok::polling
