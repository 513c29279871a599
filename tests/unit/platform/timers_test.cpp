/*
 * Checks the tick arithmetic and the countdowns built on it, using a virtual clock that stands
 * still until a test moves it. A countdown works on a counter variable that the test owns: moving
 * the clock makes ticks due, and service() then takes them off the counter and runs the handler at
 * the end. The tests start a countdown, advance the clock, service, and compare the counter and
 * next_expiry() with tick_instant() of the expected tick. Virtual time is exact, so expiries are
 * compared for equality and not for closeness.
 */
#include <gtest/gtest.h>

#include "platform/time/tick_timers.h"
#include "platform/time/virtual_clock.h"

namespace tarvok::platform {
namespace {

using std::chrono::duration;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using std::chrono::seconds;

Time seconds_of(double s) { return std::chrono::duration_cast<Time>(duration<double>(s)); }

TEST(PlatformTimersRate, TickInstantsMatchTheTickCount) {
  const std::vector<std::uint64_t> ticks = {1, 2, 18, 19, 182, 65543, 1'000'000'000ULL, 40'000'000'000ULL};
  for (const std::uint64_t k : ticks) {
    SCOPED_TRACE(k);
    const Time at = tick_instant(k);
    EXPECT_EQ(ticks_at(at), k);
    // One nanosecond earlier must still count k - 1 ticks, so tick_instant() has to be the first
    // instant of its tick and not a rounded one.
    EXPECT_EQ(ticks_at(at - nanoseconds(1)), k - 1);
    // The allowed error grows with k, one nanosecond per tick plus a microsecond: 1.001
    // microseconds for tick 1, but about 40 seconds for the last count in the list.
    EXPECT_NEAR(std::chrono::duration<double>(at).count(), static_cast<double>(k) / ticks_per_second,
                1e-9 * static_cast<double>(k) + 1e-6);
  }
  EXPECT_EQ(ticks_at(Time{0}), 0U);
  // A time before zero counts as tick 0 and must not wrap to a huge unsigned count.
  EXPECT_EQ(ticks_at(-seconds(1)), 0U);
  EXPECT_EQ(ticks_at(seconds(10)), 182U);
  EXPECT_EQ(ticks_at(seconds(3600)), 65543U);
}

// The real length depends on where in a tick the start falls. A start 1 ns before tick 5 still
// lies in tick 4 and ends on tick 40, just over 35 periods later; a start exactly on tick 5 ends
// on tick 41, a full 36 periods later.
TEST(PlatformTimersRate, CountdownExpiresOnItsNthTickBoundary) {
  // Started anywhere between two ticks, 36 ticks end on the 36th boundary after the start.
  const std::vector<Time> starts = {Time{0}, nanoseconds(1), tick_instant(5) - nanoseconds(1), tick_instant(5),
                                    milliseconds(1234), seconds(86400) + milliseconds(17)};
  for (const Time start : starts) {
    SCOPED_TRACE(start.count());
    VirtualClock local_clock(default_virtual_start());
    TickTimers local_timers(local_clock);
    local_clock.advance_to(start);
    std::uint32_t counter = 36;
    int expiries = 0;
    local_timers.timer_start(counter, [&] { ++expiries; });
    int steps = 0;
    // The cap turns a countdown that does not end into a failed check instead of a hang.
    while (counter != 0 && steps < 100) {
      local_clock.advance_to(*local_timers.next_expiry());
      local_timers.service();
      ++steps;
    }
    EXPECT_EQ(steps, 1) << "the clock goes straight to the expiry";
    const Time elapsed = local_clock.now() - start;
    EXPECT_EQ(local_clock.now(), tick_instant(ticks_at(start) + 36));
    EXPECT_GE(elapsed, seconds_of(35 / ticks_per_second));
    EXPECT_LE(elapsed, seconds_of(37 / ticks_per_second));
    EXPECT_EQ(expiries, 1);
    EXPECT_FALSE(local_timers.next_expiry());
  }
}

struct timer_fixture : ::testing::Test {
  // Declared before timers, which is built from it: members are initialised in the order of their
  // declaration.
  VirtualClock clock{default_virtual_start()};
  TickTimers timers{clock};

  // Lets time run from expiry to expiry, as a waiter would, until the countdown stops.
  Time run_until_zero(const std::uint32_t& counter) {
    // The counter comes in by reference because service() changes the caller's variable; a copy
    // would keep its old value. A missing expiry ends the loop, so a lost countdown cannot make it
    // spin.
    while (counter != 0) {
      const auto next = timers.next_expiry();
      if (!next) break;
      clock.advance_to(*next);
      timers.service();
    }
    return clock.now();
  }
};

using PlatformTimers = timer_fixture;

TEST_F(PlatformTimers, OneHundredEightyTwoTicksTakeAboutTenSeconds) {
  std::uint32_t counter = 182;
  timers.timer_start(counter);
  const Time end = run_until_zero(counter);
  EXPECT_GT(end, seconds_of(9.9));
  EXPECT_LE(end, seconds(10));
}

TEST_F(PlatformTimers, MissedTicksAreTakenOffTogether) {
  std::uint32_t counter = 100;
  int expiries = 0;
  timers.timer_start(counter, [&] { ++expiries; });
  clock.advance_by(seconds(1));
  timers.service();
  // One second holds 18 whole ticks, so a single service() takes the counter from 100 to 82.
  EXPECT_EQ(counter, 100 - ticks_at(seconds(1)));
  EXPECT_EQ(expiries, 0);

  clock.advance_by(seconds(60));  // far past the end: stops at 0, handler once
  timers.service();
  timers.service();
  EXPECT_EQ(counter, 0U);
  EXPECT_EQ(expiries, 1);
}

TEST_F(PlatformTimers, CounterIsCurrentAtEveryServiceBeforeItsExpiry) {
  clock.advance_to(tick_instant(3) + nanoseconds(1));
  std::uint32_t counter = 2;
  timers.timer_start(counter);
  EXPECT_EQ(timers.next_expiry(), tick_instant(5));
  clock.advance_to(tick_instant(4) - nanoseconds(1));
  timers.service();
  EXPECT_EQ(counter, 2U);
  clock.advance_to(tick_instant(4));  // a wake for something else, between two ticks
  timers.service();
  EXPECT_EQ(counter, 1U);
  // The expiry must not move when a tick is serviced, because the tick and the remaining count
  // shift together: 3 + 2 before, 4 + 1 now.
  EXPECT_EQ(timers.next_expiry(), tick_instant(5));
}

TEST_F(PlatformTimers, ExpiryFollowsACounterItsOwnerRewrites) {
  std::uint32_t counter = 36;
  timers.timer_start(counter);
  clock.advance_to(tick_instant(10));
  timers.service();
  ASSERT_EQ(counter, 26U);
  // The expiry follows the counter's present value, counted from the last serviced tick: 10 + 5
  // gives tick 15, 0 counts as 1 and gives 11, and 100 gives 110.
  counter = 5;
  EXPECT_EQ(timers.next_expiry(), tick_instant(15));
  counter = 0;  // still one tick more, as for a countdown started at 0
  EXPECT_EQ(timers.next_expiry(), tick_instant(11));
  counter = 100;
  EXPECT_EQ(run_until_zero(counter), tick_instant(110));
}

TEST_F(PlatformTimers, TicksDueBeforeAStartDoNotCountForIt) {
  std::uint32_t early = 50;
  timers.timer_start(early);
  clock.advance_by(seconds(1));  // ticks due but not yet serviced
  // The clock is in tick 18, so this countdown ends on tick 28 although those 18 ticks are not yet
  // serviced. The next service() must take them off early, 50 to 32, and leave late at 10.
  std::uint32_t late = 10;
  timers.timer_start(late);
  EXPECT_EQ(timers.next_expiry(), tick_instant(ticks_at(seconds(1)) + 10)) << "the later start ends first";
  timers.service();
  EXPECT_EQ(early, 50 - ticks_at(seconds(1)));
  EXPECT_EQ(late, 10U);
  EXPECT_EQ(run_until_zero(late), tick_instant(ticks_at(seconds(1)) + 10));
  EXPECT_EQ(run_until_zero(early), tick_instant(50));
}

TEST_F(PlatformTimers, ExpiryDueButNotServicedIsInThePast) {
  std::uint32_t counter = 3;
  timers.timer_start(counter);
  clock.advance_by(seconds(1));
  // The true instant is reported, not one moved up to the present, so a waiter can see that the
  // expiry is overdue.
  EXPECT_EQ(timers.next_expiry(), tick_instant(3));
  EXPECT_LE(*timers.next_expiry(), clock.now());
}

TEST_F(PlatformTimers, CounterStartedAtZeroExpiresOnTheNextTick) {
  std::uint32_t counter = 0;
  int expiries = 0;
  timers.timer_start(counter, [&] { ++expiries; });
  // No tick has passed since the start, so a counter of zero must not fire the handler by itself.
  timers.service();
  EXPECT_EQ(expiries, 0);
  EXPECT_EQ(timers.next_expiry(), tick_instant(1));
  clock.advance_to(*timers.next_expiry());
  timers.service();
  EXPECT_EQ(expiries, 1);
  EXPECT_EQ(counter, 0U);
}

TEST_F(PlatformTimers, StopAndReleaseRemoveCountdowns) {
  std::uint32_t stopped = 5;
  std::uint32_t kept = 5;
  std::uint32_t released = 5;
  int stopped_expiries = 0;
  const auto h = timers.timer_start(stopped, [&] { ++stopped_expiries; });
  const auto k = timers.timer_start(kept);
  EXPECT_NE(h, 0);
  EXPECT_NE(h, k);
  timers.timer_stop(h);
  timers.timer_stop(0);
  timers.timer_stop(h);  // twice: ignored
  EXPECT_EQ(run_until_zero(kept), tick_instant(5));
  // Stopping leaves the counter at the value it had; it is not cleared.
  EXPECT_EQ(stopped, 5U);
  EXPECT_EQ(stopped_expiries, 0);
  timers.timer_stop(k);  // expired already: ignored

  timers.timer_start(released);
  timers.timer_release_all();
  EXPECT_FALSE(timers.next_expiry());
  clock.advance_by(seconds(5));
  timers.service();
  EXPECT_EQ(released, 5U);
}

TEST_F(PlatformTimers, ExpiryHandlerMayStartAnotherCountdown) {
  std::uint32_t first = 2;
  std::uint32_t second = 3;
  int second_expiries = 0;
  // The inner start happens inside service(), so the set of countdowns changes while it is being
  // worked on. The new one counts from the tick of the expiry: 2 + 3 gives tick 5.
  timers.timer_start(first, [&] { timers.timer_start(second, [&] { ++second_expiries; }); });
  run_until_zero(first);
  EXPECT_EQ(clock.now(), tick_instant(2));
  ASSERT_EQ(timers.next_expiry(), tick_instant(5));
  run_until_zero(second);
  EXPECT_EQ(clock.now(), tick_instant(5));
  EXPECT_EQ(second_expiries, 1);
}

}  // namespace
}  // namespace tarvok::platform
