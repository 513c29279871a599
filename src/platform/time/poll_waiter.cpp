/*
 * Sleeps in one poll() call, then passes each ready source its revents and services the
 * countdowns. Descriptors and wanted events are asked for anew at every wait, so they may change
 * in between. The callbacks run inside wait_until(), on the caller's thread.
 */
#include "platform/time/poll_waiter.h"

#include <poll.h>

#include <algorithm>
#include <climits>

namespace tarvok::platform {

namespace {

// Milliseconds to sleep, rounded up so that the wake is never before the deadline.
int poll_timeout_ms(Time now, Time deadline) {
  // A negative timeout lets poll() sleep without a time limit.
  if (deadline == no_deadline) return -1;
  if (deadline <= now) return 0;
  // With 0.2 ms left this gives 1; rounding down would give 0 and spin until the deadline.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
  return static_cast<int>(std::min<decltype(ms)>(ms, INT_MAX));
}

}  // namespace

PollWaiter::PollWaiter(const Clock& clock, TickTimers& timers) : clock_(clock), timers_(timers) {}

void PollWaiter::add_source(int fd, std::function<short()> events, std::function<void(short)> on_ready) {
  add_source([fd] { return fd; }, std::move(events), std::move(on_ready));
}

void PollWaiter::add_source(std::function<int()> fd, std::function<short()> events,
                            std::function<void(short)> on_ready) {
  sources_.push_back({std::move(fd), std::move(events), std::move(on_ready)});
}

void PollWaiter::set_before_sleep(std::function<void()> before_sleep) { before_sleep_ = std::move(before_sleep); }

void PollWaiter::wait_until(Time deadline) {
  if (const auto expiry = timers_.next_expiry()) deadline = std::min(deadline, *expiry);
  if (before_sleep_) before_sleep_();

  std::vector<pollfd> fds;
  fds.reserve(sources_.size());
  for (const source& s : sources_) {
    const int fd = s.fd();
    // A source without an events function wants POLLIN; one without a descriptor is not asked.
    const short events = fd < 0 ? short{0} : s.events ? s.events() : short{POLLIN};
    // poll() skips negative descriptors, which keeps fds and sources_ index for index.
    fds.push_back({events != 0 ? fd : -1, events, 0});
  }

  // The clock is read after before_sleep_ has run, so its time comes off the sleep.
  const int ready = ::poll(fds.data(), fds.size(), poll_timeout_ms(clock_.now(), deadline));
  if (ready > 0) {
    for (std::size_t i = 0; i < fds.size(); ++i) {
      // POLLERR and POLLHUP arrive here even when not requested.
      if (fds[i].revents != 0 && sources_[i].on_ready) sources_[i].on_ready(fds[i].revents);
    }
  }
  timers_.service();
}

}  // namespace tarvok::platform
