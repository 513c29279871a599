// Countdowns on the PC timer tick (1193182 / 65536 Hz). Ticks fall at fixed instants
// of the monotonic clock, as the PC timer's did, whenever a countdown was started.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/time/clock.h"

namespace tarvok::platform {

inline constexpr double ticks_per_second = 1193182.0 / 65536.0;  // 18.2065

// Number of ticks that have fallen at or before t (t >= 0).
std::uint64_t ticks_at(Time t);
// The instant at which tick number k falls: the first t with ticks_at(t) >= k.
Time tick_instant(std::uint64_t k);

class TickTimers {
 public:
  explicit TickTimers(const Clock& clock);

  using handle = int;  // 0 = none

  // The counter is taken down in place by the ticks that fell, at every service; when it
  // reaches 0 the countdown stops and on_expiry (if any) runs once. A counter started at
  // 0 expires at the next tick. The counter must outlive the countdown (until it expires
  // or is stopped).
  handle timer_start(std::uint32_t& counter, std::function<void()> on_expiry = {});
  // Removes the countdown, expired or not; 0 and unknown handles are ignored.
  void timer_stop(handle h);
  void timer_release_all();

  // Applies the ticks that fell since the last service. Expiry handlers run here, after
  // every counter is up to date; they may start and stop countdowns.
  void service();

  // Instant of the tick on which the first running countdown reaches 0 (in the past when
  // it is due but not yet serviced); nullopt when no countdown runs. Taken from the
  // counters' values now, so an owner that rewrites its counter is followed. A waiter
  // sleeps until then: every wake services, so a counter is up to date whenever code
  // runs to read it, without a wake on each tick between.
  std::optional<Time> next_expiry() const;

  std::uint64_t tick_count() const;  // ticks_at(clock.now())

 private:
  struct countdown {
    handle id = 0;
    std::uint32_t* counter = nullptr;
    std::function<void()> on_expiry;
    std::uint64_t applied_through = 0;  // last tick already taken off the counter
  };

  const Clock& clock_;
  std::vector<countdown> running_;
  handle last_handle_ = 0;
};

}  // namespace tarvok::platform
