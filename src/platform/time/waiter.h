// The one blocking call of the program: every wait goes through a Waiter, so that the
// same code sleeps in poll() on a real terminal and jumps ahead on a virtual clock.
#pragma once

#include <cstdint>

#include "platform/time/clock.h"
#include "platform/time/tick_timers.h"

namespace tarvok::platform {

class Waiter {
 public:
  virtual ~Waiter() = default;
  // Blocks until input arrives (moving it into the serial queue / keyboard buffer), a
  // registered descriptor is ready, or `deadline` (monotonic) has passed; then calls
  // timers.service(). Returns at once (after servicing) when the deadline has passed.
  virtual void wait_until(Time deadline) = 0;
};

// Waits n timer ticks (the first may be short: ticks fall at fixed instants). Input that
// arrives meanwhile is still taken in by the waiter. n <= 0 returns at once.
inline void wait_ticks(Waiter& waiter, TickTimers& timers, const Clock& clock, int n) {
  (void)clock;  // the waiter knows the time; kept for callers that pass it
  if (n <= 0) return;
  std::uint32_t remaining = static_cast<std::uint32_t>(n);
  const TickTimers::handle h = timers.timer_start(remaining);
  while (remaining != 0) waiter.wait_until(no_deadline);
  timers.timer_stop(h);
}

// What a wait of some ticks sleeps on.
struct tick_waiting {
  Waiter& waiter;
  TickTimers& timers;
  const Clock& clock;
};

inline void wait_ticks(const tick_waiting& w, int n) { wait_ticks(w.waiter, w.timers, w.clock, n); }

}  // namespace tarvok::platform
