/*
 * Derives a beat from clock readings: count_half_second steps the shared poll_tick, and the cursor
 * and the waits follow that counter. The waits check for a stop request before each sleep.
 */
#include "run/half_seconds.h"

#include "run/monitor.h"

namespace tarvok::run {

bool count_half_second(monitor& m) {
  schedule& s = m.sched;
  s.time_of_day = m.platform.clock.read_time_of_day();
  const int phase = s.time_of_day.hundredths >= 50 ? 1 : 0;
  // Only a changed phase counts: readings of 20 and then 70 hundredths step once, but 20 and then
  // 20 a second later do not step, so callers must read at least every half second.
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

bool wait_for_second_start(monitor& m) {
  while (m.platform.clock.read_time_of_day().hundredths > 5) {
    if (m.platform.stop_requested()) return false;
    m.platform.waiter.wait_until(m.platform.clock.next_half_second());
  }
  // Counting starts from this second: its first half is the current phase.
  m.sched.half_second_phase = 0;
  return true;
}

bool wait_half_seconds(monitor& m, int changes, std::int64_t& last_blink) {
  int passed = 0;
  while (passed < changes) {
    if (m.platform.stop_requested()) return false;
    if (count_half_second(m)) {
      ++passed;
      blink_cursor(m, last_blink);
      // The clock is read again before any sleep.
      continue;
    }
    m.platform.waiter.wait_until(m.platform.clock.next_half_second());
  }
  return true;
}

}  // namespace tarvok::run
