// The waiter on a virtual clock: instead of sleeping it moves the clock straight to the
// next thing that can happen (deadline, a countdown's expiry, or an event of a source such as the
// simulated line) and delivers it.
#pragma once

#include <optional>
#include <vector>

#include "platform/time/virtual_clock.h"
#include "platform/time/waiter.h"

namespace tarvok::platform {

class VirtualWaiter : public Waiter {
 public:
  struct event_source {
    virtual ~event_source() = default;
    virtual std::optional<Time> next_event() const = 0;  // nullopt: nothing pending
    virtual void deliver(Time now) = 0;                  // hand over everything due by now
  };

  VirtualWaiter(VirtualClock& clock, TickTimers& timers);

  // The source must outlive the waiter (or at least every wait).
  void add_source(event_source& source);

  // Throws std::logic_error("virtual time stalled") when nothing could ever end the wait.
  void wait_until(Time deadline) override;

 private:
  VirtualClock& clock_;
  TickTimers& timers_;
  std::vector<event_source*> sources_;
};

}  // namespace tarvok::platform
