/*
 * Turns a wait into a single jump of the shared clock to the earliest pending moment. Sources that
 * are due deliver first, and the timers are serviced last.
 */
#include "platform/time/virtual_waiter.h"

#include <algorithm>
#include <stdexcept>

namespace tarvok::platform {

VirtualWaiter::VirtualWaiter(VirtualClock& clock, TickTimers& timers) : clock_(clock), timers_(timers) {}

void VirtualWaiter::add_source(event_source& source) { sources_.push_back(&source); }

void VirtualWaiter::wait_until(Time deadline) {
  Time wake = deadline;
  if (const auto expiry = timers_.next_expiry()) wake = std::min(wake, *expiry);
  for (const event_source* s : sources_) {
    if (const auto event = s->next_event()) wake = std::min(wake, *event);
  }
  if (wake == no_deadline) throw std::logic_error("virtual time stalled");

  clock_.advance_to(wake);
  // Read back from the clock, since a wake in the past does not move it: sources are then served
  // up to the later, true time.
  const Time now = clock_.now();
  for (event_source* s : sources_) {
    const auto event = s->next_event();
    if (event && *event <= now) s->deliver(now);
  }
  timers_.service();
}

}  // namespace tarvok::platform
