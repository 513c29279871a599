// The poll scheduler's state: the half-second count, the turns' windows and
// the request outstanding.
#pragma once

#include <array>
#include <cstdint>

#include "platform/time/clock.h"
#include "polling/poll_sequences.h"
#include "screens/page_id.h"

namespace tarvok::polling {

struct schedule {
  platform::time_of_day time_of_day;
  int half_second_phase = 0;
  // Wide on purpose: a narrow counter wraps after a long turn and stalls polling.
  std::int64_t poll_tick = 0;
  int window_a_start = 8;
  int window_b_start = 16;
  int cycle_length = 24;
  std::array<bool, 3> polled{false, true, true};  // switch_polled, unit_a_polled, unit_b_polled
  int polled_unit = 0;
  bool poll_outstanding = false;
  screens::page_id request_screen = screens::page_id::none;  // the page the outstanding request was sent for
  bool exit_request = false;
};

// The windows of the line rate `user_br`: 4, 8 and 12 seconds, or 6, 12 and
// 18 seconds at the slow rates.
void set_windows(schedule& sched, int user_br);
// The state a page change (and start-up) leaves: every sequence from its
// first step, the switch unit's turn first.
void restart_poll_cycle(schedule& sched, poll_sequences& polls);
// The transceiver's turn (unit A or B) comes next: the cycle moves to the
// start of its window with the turns before it done.
void poll_transceiver_next(schedule& sched, int unit);
// The turn of the device that did not answer ends at once.
void end_silent_turn(schedule& sched, int unit);

// What the scheduler does at tick t with the turns as they stand: give a
// device its turn, restart the cycle, or nothing yet.
enum class turn { none, switch_unit, unit_a, unit_b, cycle_end };
turn turn_at(const schedule& sched, std::int64_t t);
// The first tick after `poll_tick` at which something is due: no later than
// the cycle's end. Between two turns nothing else moves the flags, so the
// loop can sleep until then.
std::int64_t next_turn_tick(const schedule& sched);

}  // namespace tarvok::polling
