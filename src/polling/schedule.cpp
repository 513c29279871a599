/*
 * Decides whose turn it is from poll_tick and the polled flags. Moving the tick to a window's edge
 * is how a turn is started or cut short.
 */
#include "polling/schedule.h"

#include "link/line_rates.h"

namespace tarvok::polling {

void set_windows(schedule& s, int user_br) {
  const bool slow = link::slow_rate(user_br);
  // Windows are in half-second ticks, so 12 is 6 seconds.
  s.window_a_start = slow ? 12 : 8;
  s.window_b_start = slow ? 24 : 16;
  s.cycle_length = slow ? 36 : 24;
}

void restart_poll_cycle(schedule& sched, poll_sequences& polls) {
  polls.poll_step = {1, 1, 1};
  sched.polled = {false, true, true};
  sched.poll_tick = 0;
}

void poll_transceiver_next(schedule& sched, int unit) {
  const bool unit_a = unit == 1;
  sched.poll_tick = unit_a ? sched.window_a_start : sched.window_b_start;
  sched.polled = {true, !unit_a, unit_a};
}

void end_silent_turn(schedule& sched, int unit) {
  // Indexed by unit, 0 to 2: each entry is the tick where that unit's window ends.
  const int turn_end[] = {sched.window_a_start, sched.window_b_start, sched.cycle_length};
  sched.poll_tick = turn_end[unit];
}

turn turn_at(const schedule& s, std::int64_t t) {
  if (t < s.window_a_start && !s.polled[0]) return turn::switch_unit;
  if (t >= s.window_a_start && !s.polled[1]) return turn::unit_a;
  if (t >= s.window_b_start && !s.polled[2]) return turn::unit_b;
  if (t >= s.cycle_length) return turn::cycle_end;
  return turn::none;
}

std::int64_t next_turn_tick(const schedule& s) {
  // With windows at 8 and 16, only unit B unpolled and poll_tick at 9, the search stops at 16.
  std::int64_t t = s.poll_tick + 1;
  while (t < s.cycle_length && turn_at(s, t) == turn::none) ++t;
  return t;
}

}  // namespace tarvok::polling
