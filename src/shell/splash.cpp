/*
 * Holds the greeting until nine half-second changes are counted or a key waits, looking for a stop
 * request on each pass.
 */
#include "shell/splash.h"

#include "polling/half_seconds.h"
#include "run/layer_contexts.h"
#include "run/session.h"
#include "screens/splash_drawing.h"
#include "shell/line_input.h"
#include "shell/stop_request.h"

namespace tarvok::shell {

namespace {
constexpr int splash_half_seconds = 9;
}

void show_splash(session& m) {
  screens::draw_splash(m.screen(), m.colours);
  if (!polling::wait_for_second_start(m.sched, run::beat_of(m))) end_if_stop_requested(m);
  m.sched.poll_tick = 0;
  while (m.sched.poll_tick < splash_half_seconds && !m.platform.keyboard.key_waiting()) {
    end_if_stop_requested(m);
    // Sleeps only when no change was there to count, so a change already due is taken without
    // waiting.
    if (!polling::count_half_second(m.sched, m.platform.clock)) m.platform.waiter.wait_until(m.platform.clock.next_half_second());
  }
  // Taken here, or the key would still be waiting for the first page.
  if (m.platform.keyboard.key_waiting()) discard_key(m);
}

}  // namespace tarvok::shell
