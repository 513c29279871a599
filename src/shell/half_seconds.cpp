/*
 * Counts half-second changes of the time of day into the schedule's tick, which also drives the
 * cursor blink. The waits sleep from one half second to the next and look for a stop request
 * before each sleep.
 */
#include "shell/half_seconds.h"

#include "shell/monitor.h"
#include "shell/program_exit.h"

namespace tarvok::shell {

bool count_half_second(monitor& m) {
  schedule& s = m.sched;
  s.time_of_day = m.platform.clock.read_time_of_day();
  const int phase = s.time_of_day.hundredths >= 50 ? 1 : 0;
  // From 49 to 50 hundredths the phase goes from 0 to 1 and counts; calls a whole second apart see
  // the same phase and count nothing.
  if (phase == s.half_second_phase) return false;
  s.half_second_phase = phase;
  ++s.poll_tick;
  return true;
}

void blink_cursor(monitor& m, std::int64_t& last_blink) {
  const std::int64_t tick = m.sched.poll_tick;
  if (tick == last_blink) return;
  last_blink = tick;
  m.screen().set_cursor_blink(tick % 2 != 0);
}

void wait_for_second_start(monitor& m) {
  while (m.platform.clock.read_time_of_day().hundredths > 5) {
    end_if_stop_requested(m);
    m.platform.waiter.wait_until(m.platform.clock.next_half_second());
  }
  // Counting starts from this second: its first half is the current phase.
  m.sched.half_second_phase = 0;
}

void wait_half_seconds(monitor& m, int changes, std::int64_t& last_blink) {
  int passed = 0;
  while (passed < changes) {
    end_if_stop_requested(m);
    if (count_half_second(m)) {
      ++passed;
      blink_cursor(m, last_blink);
      continue;
    }
    m.platform.waiter.wait_until(m.platform.clock.next_half_second());
  }
}

}  // namespace tarvok::shell
