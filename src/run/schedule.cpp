/*
 * Positions the poll cycle, either at tick 0 or at one transceiver's window, by leaving only the
 * device due next marked as not polled.
 */
#include "run/schedule.h"

#include "link/poll_state.h"

namespace tarvok::run {

void restart_poll_cycle(schedule& sched, link::poll_state& polls) {
  polls.poll_step = {1, 1, 1};
  sched.polled = {false, true, true};
  sched.poll_tick = 0;
}

void poll_transceiver_next(schedule& sched, int unit) {
  const bool unit_a = unit == 1;
  sched.poll_tick = unit_a ? sched.window_a_start : sched.window_b_start;
  sched.polled = {true, !unit_a, unit_a};
}

}  // namespace tarvok::run
