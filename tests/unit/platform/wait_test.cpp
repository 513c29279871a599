/*
 * Checks what ends a wait, first in virtual time and then with a real clock and a pipe. A virtual
 * wait moves the clock straight to the earliest of deadline, countdown expiry and source event,
 * delivers what is due and services the timers. The poll tests cannot know exact instants, so they
 * check bounds on the time and count the sleeps. In both kinds a single wait_until() may return
 * before its deadline, so a caller that needs a certain state has to loop.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/time/poll_waiter.h"
#include "platform/time/real_clock.h"
#include "platform/time/virtual_waiter.h"

namespace tarvok::platform {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using std::chrono::seconds;

// A source with a list of event times; deliver() records when it was called.
struct scripted_source : VirtualWaiter::event_source {
  // Must be in ascending order: next_event() reports the front one, and deliver() stops at the
  // first event later than now.
  std::vector<Time> events;
  std::vector<Time> delivered;
  std::optional<Time> next_event() const override {
    if (events.empty()) return std::nullopt;
    return events.front();
  }
  void deliver(Time now) override {
    while (!events.empty() && events.front() <= now) events.erase(events.begin());
    // One entry per call and not per event, so events that were due together leave a single entry.
    delivered.push_back(now);
  }
};

// A virtual clock with its timers, waiter and two sources (the line and the keyboard).
struct virtual_rig {
  // The order of declaration matters: the timers are built from the clock, and the waiter from
  // both.
  VirtualClock clock{default_virtual_start()};
  TickTimers timers{clock};
  VirtualWaiter waiter{clock, timers};
  scripted_source line;
  scripted_source keys;
  virtual_rig() {
    waiter.add_source(line);
    waiter.add_source(keys);
  }
};

// Has the rig as a base so that tests can name clock, timers and waiter directly. The table test
// below makes a new rig for each case instead, and has its own suite name because GoogleTest does
// not allow TEST and TEST_F in one suite.
struct PlatformWaitVirtual : ::testing::Test, virtual_rig {};

TEST(PlatformWaitVirtualWake, WakesAtTheEarliestOfDeadlineExpiryAndEvents) {
  struct wake_case {
    const char* name;
    // Empty means that no countdown runs, which differs from 0: a countdown started at 0 still
    // ends on the next tick.
    std::optional<std::uint32_t> countdown;
    std::vector<Time> line_events;
    std::vector<Time> key_events;
    Time deadline;
    Time expected;
    std::size_t line_deliveries;
    std::size_t key_deliveries;
  };
  // Ten ticks last about 549 ms, which decides the mixed cases. A deadline of 300 ms comes first
  // and falls between ticks 5 and 6, so the counter must read 5 after it, while a deadline of one
  // second loses to the expiry.
  const std::vector<wake_case> cases = {
      {"deadline only", {}, {}, {}, milliseconds(700), milliseconds(700), 0, 0},
      {"expiry before deadline", 10U, {}, {}, seconds(1), tick_instant(10), 0, 0},
      {"deadline before expiry", 10U, {}, {}, milliseconds(20), milliseconds(20), 0, 0},
      {"deadline between ticks of a countdown", 10U, {}, {}, milliseconds(300), milliseconds(300), 0, 0},
      {"line event first", 10U, {milliseconds(3)}, {seconds(2)}, seconds(1), milliseconds(3), 1, 0},
      {"key event first", {}, {seconds(3)}, {milliseconds(400)}, seconds(1), milliseconds(400), 0, 1},
      {"two sources at once", {}, {milliseconds(9)}, {milliseconds(9)}, no_deadline, milliseconds(9), 1, 1},
      {"no deadline, a one-tick countdown", 1U, {}, {}, no_deadline, tick_instant(1), 0, 0},
      {"no deadline, a countdown started at 0", 0U, {}, {}, no_deadline, tick_instant(1), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    virtual_rig rig;
    rig.line.events = c.line_events;
    rig.keys.events = c.key_events;
    std::uint32_t counter = c.countdown.value_or(0);
    if (c.countdown) rig.timers.timer_start(counter);

    rig.waiter.wait_until(c.deadline);
    EXPECT_EQ(rig.clock.now(), c.expected);
    EXPECT_EQ(rig.line.delivered.size(), c.line_deliveries);
    EXPECT_EQ(rig.keys.delivered.size(), c.key_deliveries);
    if (c.countdown) {
      // The min keeps the unsigned subtraction from wrapping when more ticks have passed than the
      // countdown had, as with the one started at 0 that wakes on tick 1.
      EXPECT_EQ(counter, *c.countdown - std::min<std::uint64_t>(*c.countdown, ticks_at(c.expected)));
    }
  }
}

TEST_F(PlatformWaitVirtual, PassedDeadlineStillDeliversAndServices) {
  clock.advance_to(seconds(1));
  std::uint32_t counter = 100;
  timers.timer_start(counter);
  line.events = {milliseconds(900)};  // overdue
  clock.advance_to(seconds(2));       // ticks overdue as well
  // The deadline lies behind the clock, which must stay at two seconds and not go back. The event
  // is delivered with the present time and not its own 900 ms, and ticks 19 to 36 come off the
  // counter, leaving 82.
  waiter.wait_until(milliseconds(1500));
  EXPECT_EQ(clock.now(), seconds(2));
  ASSERT_EQ(line.delivered.size(), 1U);
  EXPECT_EQ(line.delivered[0], seconds(2));
  EXPECT_EQ(counter, 100 - (ticks_at(seconds(2)) - ticks_at(seconds(1))));
}

TEST_F(PlatformWaitVirtual, NothingToWaitForIsAnError) {
  clock.advance_to(seconds(3));
  // Without a deadline, a countdown or an event there is no instant to move the clock to, so the
  // wait throws and the clock stays where it was.
  EXPECT_THROW(waiter.wait_until(no_deadline), std::logic_error);
  EXPECT_EQ(clock.now(), seconds(3));
}

// Counts the wakes of the waiter it passes every wait on to.
struct counting_waiter : Waiter {
  // Holds a reference, so the inner waiter must outlive this one. In the initialiser the first
  // inner is the member and the second the parameter.
  explicit counting_waiter(Waiter& inner) : inner(inner) {}
  void wait_until(Time deadline) override {
    ++wakes;
    inner.wait_until(deadline);
  }
  Waiter& inner;
  int wakes = 0;
};

TEST_F(PlatformWaitVirtual, WaitTicksEndsOnTheNthTickAndKeepsInputFlowing) {
  clock.advance_to(milliseconds(123));
  line.events = {milliseconds(500), milliseconds(900)};
  counting_waiter counted(waiter);
  wait_ticks(counted, timers, clock, 27);
  // 123 ms lies in tick 2, so the wait ends on tick 29, at about 1.59 seconds, with both line
  // events before it.
  EXPECT_EQ(clock.now(), tick_instant(ticks_at(milliseconds(123)) + 27));
  EXPECT_EQ(line.delivered, (std::vector<Time>{milliseconds(500), milliseconds(900)}));
  EXPECT_EQ(counted.wakes, 3) << "the two line events and the end, no tick in between";
  EXPECT_FALSE(timers.next_expiry()) << "the wait's countdown is left running";

  const Time before = clock.now();
  // Zero ticks return at once, unlike a countdown started at 0, which takes one tick.
  wait_ticks(counted, timers, clock, 0);
  EXPECT_EQ(clock.now(), before);
}

// An answer countdown of 36 ticks with nothing else to do: the clock goes straight to
// its end instead of stopping on each of the 36 ticks.
TEST_F(PlatformWaitVirtual, CountdownWakesTheWaiterOnlyAtItsExpiry) {
  // 77 ms lies in tick 1, so the 36 ticks end on tick 37.
  clock.advance_to(milliseconds(77));
  std::uint32_t counter = 36;
  std::vector<Time> expired_at;
  timers.timer_start(counter, [&] { expired_at.push_back(clock.now()); });
  int wakes = 0;
  // The cap leaves room for a wake on each tick, so a waiter that did that would fail on the count
  // below.
  while (counter != 0 && wakes < 100) {
    waiter.wait_until(no_deadline);
    ++wakes;
  }
  EXPECT_EQ(wakes, 1);
  EXPECT_EQ(expired_at, (std::vector<Time>{tick_instant(ticks_at(milliseconds(77)) + 36)}));
}

// The main loop's way: a wait to each half second, a key in between. The countdown's
// counter is right after every wake, and its handler runs on its own tick.
TEST_F(PlatformWaitVirtual, CountdownBesideOtherWakesKeepsItsCounterAndInstant) {
  std::uint32_t counter = 36;
  std::vector<Time> expired_at;
  timers.timer_start(counter, [&] { expired_at.push_back(clock.now()); });
  keys.events = {milliseconds(1234)};
  std::vector<Time> wakes;
  while (counter != 0 && wakes.size() < 100) {
    // Integer division finds the next multiple of 500 ms strictly after now: 1234 ms gives 2 + 1
    // and so 1500 ms, and exactly 500 ms gives 1000 ms. Without the + 1 the deadline would not lie
    // ahead and could not move the clock on.
    waiter.wait_until(Time((clock.now() / milliseconds(500) + 1) * milliseconds(500)));
    wakes.push_back(clock.now());
    EXPECT_EQ(counter, 36 - std::min<std::uint64_t>(36, ticks_at(clock.now())));
  }
  // Tick 36 falls at about 1.977 seconds, so the last wake comes before the half second due at
  // 2000 ms.
  EXPECT_EQ(wakes, (std::vector<Time>{milliseconds(500), milliseconds(1000), milliseconds(1234), milliseconds(1500),
                                      tick_instant(36)}));
  EXPECT_EQ(expired_at, (std::vector<Time>{tick_instant(36)}));
}

TEST_F(PlatformWaitVirtual, SeveralCountdownsWakeOnEachExpiryInTurn) {
  std::uint32_t answer = 36;
  std::uint32_t refusal = 10;
  std::uint32_t stopped = 20;
  // Declared out here because the follow-up countdown still works on it after the handler that
  // started it has returned.
  std::uint32_t follow_up = 3;
  std::vector<std::pair<std::string, Time>> expired;
  timers.timer_start(answer, [&] { expired.emplace_back("answer", clock.now()); });
  const auto s = timers.timer_start(stopped, [&] { expired.emplace_back("stopped", clock.now()); });
  clock.advance_to(tick_instant(4) + milliseconds(10));
  timers.service();
  // Started in tick 4, so the refusal ends on tick 14 and the follow-up, started there, on tick
  // 17, both before the answer on tick 36.
  timers.timer_start(refusal, [&] {
    expired.emplace_back("refusal", clock.now());
    timers.timer_start(follow_up, [&] { expired.emplace_back("follow-up", clock.now()); });
  });
  // It has 16 of its 20 ticks left here, and must neither run its handler nor cause a wake on tick
  // 20.
  timers.timer_stop(s);
  int wakes = 0;
  while (timers.next_expiry() && wakes < 100) {
    waiter.wait_until(no_deadline);
    ++wakes;
  }
  const std::vector<std::pair<std::string, Time>> expected = {
      {"refusal", tick_instant(14)}, {"follow-up", tick_instant(17)}, {"answer", tick_instant(36)}};
  EXPECT_EQ(expired, expected);
  EXPECT_EQ(wakes, 3);
}

struct pipe_fixture : ::testing::Test {
  int fds[2] = {-1, -1};
  RealClock clock;
  TickTimers timers{clock};
  PollWaiter waiter{clock, timers};
  // The source's callback reads this member, so a test can change it after the source was added.
  short wanted = POLLIN;
  std::vector<short> ready;
  int sleeps = 0;

  pipe_fixture() {
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    // The handler takes one byte out of the pipe; if it stayed there, the descriptor would still
    // be readable at the next wait.
    waiter.add_source(fds[0], [this] { return wanted; }, [this](short revents) {
      ready.push_back(revents);
      char byte;
      (void)::read(fds[0], &byte, 1);
    });
    waiter.set_before_sleep([this] { ++sleeps; });
  }
  ~pipe_fixture() override {
    ::close(fds[0]);
    ::close(fds[1]);
  }
  void send_byte() { ASSERT_EQ(::write(fds[1], "x", 1), 1); }
};

using PlatformWaitPoll = pipe_fixture;

TEST_F(PlatformWaitPoll, ReturnsWhenTheSourceIsReadable) {
  send_byte();
  const Time start = clock.now();
  // The byte is already in the pipe, so the wait should end at once. The gap between the 10
  // seconds checked and the 30-second deadline leaves room for a slow machine.
  waiter.wait_until(start + seconds(30));
  EXPECT_LT(clock.now() - start, seconds(10));
  ASSERT_EQ(ready.size(), 1U);
  EXPECT_TRUE(ready[0] & POLLIN);
  EXPECT_EQ(sleeps, 1);
}

TEST_F(PlatformWaitPoll, ReturnsAtTheDeadlineWithoutInput) {
  const Time deadline = clock.now() + milliseconds(30);
  waiter.wait_until(deadline);
  // The clock is real, so a late return is accepted but an early one is not.
  EXPECT_GE(clock.now(), deadline);
  EXPECT_TRUE(ready.empty());
}

TEST_F(PlatformWaitPoll, SourceThatWantsNothingIsNotPolledEvenWhenHungUp) {
  send_byte();
  ::close(fds[1]);  // poll() reports a hang-up whatever events were asked for
  // Marks the end as closed, so the destructor does not close a number that may by then belong to
  // another descriptor.
  fds[1] = -1;
  // With no events wanted the source has to stay out of the poll; otherwise the hang-up would end
  // the wait early and reach the handler.
  wanted = 0;
  const Time deadline = clock.now() + milliseconds(30);
  waiter.wait_until(deadline);
  EXPECT_GE(clock.now(), deadline);
  EXPECT_TRUE(ready.empty());
}

TEST_F(PlatformWaitPoll, RunningCountdownBoundsTheSleep) {
  std::uint32_t counter = 3;
  // The start may fall anywhere in a tick, so three ticks take between two and three periods,
  // roughly 110 to 165 ms.
  timers.timer_start(counter);
  const Time start = clock.now();
  while (counter != 0 && clock.now() - start < seconds(20)) waiter.wait_until(no_deadline);
  EXPECT_EQ(counter, 0U);
  EXPECT_EQ(sleeps, 1) << "one sleep to the expiry, none per tick";
}

}  // namespace
}  // namespace tarvok::platform
