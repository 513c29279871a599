#include "platform/time/tick_timers.h"

#include <algorithm>

namespace tarvok::platform {

namespace {

// 1193182 / 65536 ticks per second is 596591 ticks per 32768e9 ns. The products
// overflow 64 bits for times of a few days, hence 128-bit arithmetic.
__extension__ using wide = unsigned __int128;
constexpr wide ticks_numerator = 596591;
constexpr wide ticks_denominator = wide{32768} * 1'000'000'000;

}  // namespace

std::uint64_t ticks_at(Time t) {
  if (t < Time::zero()) return 0;
  return static_cast<std::uint64_t>(static_cast<wide>(t.count()) * ticks_numerator / ticks_denominator);
}

Time tick_instant(std::uint64_t k) {
  const wide scaled = static_cast<wide>(k) * ticks_denominator;
  return Time(static_cast<Time::rep>((scaled + ticks_numerator - 1) / ticks_numerator));
}

TickTimers::TickTimers(const Clock& clock) : clock_(clock) {}

std::uint64_t TickTimers::tick_count() const { return ticks_at(clock_.now()); }

TickTimers::handle TickTimers::timer_start(std::uint32_t& counter, std::function<void()> on_expiry) {
  const handle id = ++last_handle_;
  running_.push_back({id, &counter, std::move(on_expiry), tick_count()});
  return id;
}

void TickTimers::timer_stop(handle h) {
  std::erase_if(running_, [h](const countdown& c) { return c.id == h; });
}

void TickTimers::timer_release_all() { running_.clear(); }

void TickTimers::service() {
  const std::uint64_t now_tick = tick_count();
  std::vector<std::function<void()>> expired;
  std::erase_if(running_, [&](countdown& c) {
    if (now_tick <= c.applied_through) return false;
    const std::uint64_t passed = now_tick - c.applied_through;
    c.applied_through = now_tick;
    if (*c.counter > passed) {
      *c.counter -= static_cast<std::uint32_t>(passed);
      return false;
    }
    *c.counter = 0;
    expired.push_back(std::move(c.on_expiry));
    return true;
  });
  // Handlers run last, so that one that starts or stops a countdown finds a settled list.
  for (auto& on_expiry : expired) {
    if (on_expiry) on_expiry();
  }
}

std::optional<Time> TickTimers::next_expiry() const {
  std::optional<std::uint64_t> first;
  for (const countdown& c : running_) {
    // A counter at 0 still waits for one tick, like one started at 0.
    const std::uint64_t expiry_tick = c.applied_through + std::max<std::uint64_t>(*c.counter, 1);
    if (!first || expiry_tick < *first) first = expiry_tick;
  }
  if (!first) return std::nullopt;
  return tick_instant(*first);
}

}  // namespace tarvok::platform
