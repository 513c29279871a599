// The waiter of the real program: sleeps in poll() on the registered descriptors (the
// serial port, the keyboard) until one is ready, the deadline passes or a countdown expires.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <poll.h>

#include "platform/time/waiter.h"

namespace tarvok::platform {

class PollWaiter : public Waiter {
 public:
  PollWaiter(const Clock& clock, TickTimers& timers);

  // events() tells what the source wants now (POLLIN / POLLOUT); a source that wants
  // nothing is left out of the poll. on_ready gets the revents of a ready source.
  void add_source(int fd, std::function<short()> events, std::function<void(short revents)> on_ready);
  // The same for a source whose descriptor changes (a port that is reopened); -1: none now.
  void add_source(std::function<int()> fd, std::function<short()> events, std::function<void(short revents)> on_ready);
  // A source of several descriptors that change as it works (a library that
  // keeps its own connections): `fill` appends what it wants polled now,
  // `on_ready` gets those entries back with their revents after each poll.
  void add_sources(std::function<void(std::vector<pollfd>&)> fill,
                   std::function<void(const std::vector<pollfd>&)> on_ready);
  // A deadline of its own (a library's time-outs): no wait sleeps past `due`,
  // and `on_due` runs once it has passed.
  void add_deadline(std::function<std::optional<Time>()> due, std::function<void()> on_due);
  // Runs just before every sleep (the place to bring the terminal up to date).
  void set_before_sleep(std::function<void()> before_sleep);

  // The deadline is brought forward to the next countdown's expiry. A signal
  // (EINTR) ends the wait early, which callers treat like any other wake.
  void wait_until(Time deadline) override;

 private:
  struct source {
    std::function<int()> fd;
    std::function<short()> events;
    std::function<void(short)> on_ready;
  };

  struct source_group {
    std::function<void(std::vector<pollfd>&)> fill;
    std::function<void(const std::vector<pollfd>&)> on_ready;
  };
  struct deadline {
    std::function<std::optional<Time>()> due;
    std::function<void()> on_due;
  };

  const Clock& clock_;
  TickTimers& timers_;
  std::vector<source> sources_;
  std::vector<source_group> groups_;
  std::vector<deadline> deadlines_;
  std::function<void()> before_sleep_;
};

}  // namespace tarvok::platform
