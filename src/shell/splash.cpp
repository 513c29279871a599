#include "shell/splash.h"

#include "screens/splash_drawing.h"
#include "run/half_seconds.h"
#include "shell/line_input.h"
#include "run/monitor.h"
#include "shell/program_exit.h"

namespace tarvok::shell {

namespace {
constexpr int splash_half_seconds = 9;
}

void show_splash(monitor& m) {
  screens::draw_splash(m.screen(), m.colours);
  if (!run::wait_for_second_start(m)) end_if_stop_requested(m);
  m.sched.poll_tick = 0;
  m.polls.reread_blink_tick = -1;
  while (m.sched.poll_tick < splash_half_seconds && !m.platform.keyboard.key_waiting()) {
    end_if_stop_requested(m);
    if (!run::count_half_second(m)) m.platform.waiter.wait_until(m.platform.clock.next_half_second());
  }
  if (m.platform.keyboard.key_waiting()) discard_key(m);
}

}  // namespace tarvok::shell
