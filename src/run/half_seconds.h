// The half-second beat: every pass from below 50 hundredths to 50 or more, or
// back, is one step of `poll_tick`. Every layer that waits on the beat uses
// these; none of them busy-waits, each sleeps in the wait primitive.
#pragma once

#include <cstdint>

namespace tarvok::run {
struct monitor;

// Reads the clock; advances `poll_tick` on a half-second change. True when it advanced.
bool count_half_second(monitor& m);
// Blinks the text cursor: on for odd ticks, off for even ones, once per change
// of `poll_tick` against `last_blink`.
void blink_cursor(monitor& m, std::int64_t& last_blink);
// Sleeps until the clock's hundredths reading is 5 or less: the start of a
// second, from which the next half-second change is counted. False when a
// terminating signal cut the wait short.
bool wait_for_second_start(monitor& m);
// Waits until `changes` half-second changes have passed, blinking the cursor.
// False when a terminating signal cut the wait short.
bool wait_half_seconds(monitor& m, int changes, std::int64_t& last_blink);

}  // namespace tarvok::run
