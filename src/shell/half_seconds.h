// The half-second beat: every pass from below 50 hundredths to 50 or more, or
// back, is one step of `poll_tick`.
#pragma once

#include <cstdint>

namespace tarvok::shell {
struct monitor;
struct schedule;

// Reads the clock; advances `poll_tick` on a half-second change. True when it advanced.
bool count_half_second(monitor& m);
// Blinks the text cursor: on for odd ticks, off for even ones, once per change
// of `poll_tick` against `last_blink`.
void blink_cursor(monitor& m, std::int64_t& last_blink);
// Sleeps until the clock's hundredths reading is 5 or less: the start of a
// second, from which the next half-second change is counted.
void wait_for_second_start(monitor& m);
// Waits until `changes` half-second changes have passed, blinking the cursor.
void wait_half_seconds(monitor& m, int changes, std::int64_t& last_blink);

}  // namespace tarvok::shell
