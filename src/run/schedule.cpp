#include "run/schedule.h"

#include "link/poll_state.h"

namespace tarvok::run {

void restart_poll_cycle(schedule& sched, link::poll_state& polls) {
  polls.poll_step = {1, 1, 1};
  sched.polled = {false, true, true};
  sched.poll_tick = 0;
}

}  // namespace tarvok::run
