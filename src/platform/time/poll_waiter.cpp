/*
 * Gathers descriptors, deadlines and the next countdown expiry into one poll() call, then hands
 * out the results. The fds vector is rebuilt for every wait: the single sources first, then each
 * group's entries. After the wake come ready sources, then ready groups, then deadlines that have
 * passed, and the countdowns last.
 */
#include "platform/time/poll_waiter.h"

#include <poll.h>

#include <algorithm>
#include <climits>

namespace tarvok::platform {

namespace {

// Milliseconds to sleep, rounded up so that the wake is never before the deadline.
int poll_timeout_ms(Time now, Time deadline) {
  // poll() takes -1 as no limit; clamped to INT_MAX instead, an endless wait would wake after
  // about 24 days.
  if (deadline == no_deadline) return -1;
  if (deadline <= now) return 0;
  // With 1.2 ms left this sleeps 2 ms. Rounded down, the last fraction would become 0 and a
  // waiting caller would spin.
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

void PollWaiter::add_sources(std::function<void(std::vector<pollfd>&)> fill,
                             std::function<void(const std::vector<pollfd>&)> on_ready) {
  groups_.push_back({std::move(fill), std::move(on_ready)});
}

void PollWaiter::add_deadline(std::function<std::optional<Time>()> due, std::function<void()> on_due) {
  deadlines_.push_back({std::move(due), std::move(on_due)});
}

void PollWaiter::set_before_sleep(std::function<void()> before_sleep) { before_sleep_ = std::move(before_sleep); }

void PollWaiter::wait_until(Time deadline) {
  if (const auto expiry = timers_.next_expiry()) deadline = std::min(deadline, *expiry);
  for (const struct deadline& d : deadlines_) {
    if (const auto due = d.due()) deadline = std::min(deadline, *due);
  }
  // Runs before the sources are asked, so a change it makes to what they want already counts in
  // this poll.
  if (before_sleep_) before_sleep_();

  std::vector<pollfd> fds;
  fds.reserve(sources_.size());
  for (const source& s : sources_) {
    const int fd = s.fd();
    const short events = fd < 0 ? short{0} : s.events ? s.events() : short{POLLIN};
    // poll() skips negative descriptors, which keeps fds and sources_ index for index.
    fds.push_back({events != 0 ? fd : -1, events, 0});
  }
  std::vector<std::size_t> group_starts;
  group_starts.reserve(groups_.size() + 1);
  for (const source_group& g : groups_) {
    // Two sources and groups adding 3 and 0 entries give starts 2, 5, 5; the closing entry lets
    // the last group end like the others.
    group_starts.push_back(fds.size());
    g.fill(fds);
  }
  group_starts.push_back(fds.size());

  // On failure or EINTR the revents stay 0, so no source or group is called, but deadlines and
  // countdowns are still served.
  const int ready = ::poll(fds.data(), fds.size(), poll_timeout_ms(clock_.now(), deadline));
  if (ready > 0) {
    for (std::size_t i = 0; i < sources_.size(); ++i) {
      if (fds[i].revents != 0 && sources_[i].on_ready) sources_[i].on_ready(fds[i].revents);
    }
  }
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    const auto first = fds.begin() + static_cast<std::ptrdiff_t>(group_starts[g]);
    const auto last = fds.begin() + static_cast<std::ptrdiff_t>(group_starts[g + 1]);
    const std::vector<pollfd> mine(first, last);
    const bool any = std::any_of(mine.begin(), mine.end(), [](const pollfd& p) { return p.revents != 0; });
    if (any && groups_[g].on_ready) groups_[g].on_ready(mine);
  }
  const Time now = clock_.now();
  for (const struct deadline& d : deadlines_) {
    // due() is asked again because a handler above may have moved its deadline.
    if (const auto due = d.due(); due && *due <= now && d.on_due) d.on_due();
  }
  timers_.service();
}

}  // namespace tarvok::platform
