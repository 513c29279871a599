#include <gtest/gtest.h>

#include "platform/tick_timers.h"
#include "platform/virtual_clock.h"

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
    EXPECT_EQ(ticks_at(at - nanoseconds(1)), k - 1);
    EXPECT_NEAR(std::chrono::duration<double>(at).count(), static_cast<double>(k) / ticks_per_second,
                1e-9 * static_cast<double>(k) + 1e-6);
  }
  EXPECT_EQ(ticks_at(Time{0}), 0U);
  EXPECT_EQ(ticks_at(-seconds(1)), 0U);
  EXPECT_EQ(ticks_at(seconds(10)), 182U);
  EXPECT_EQ(ticks_at(seconds(3600)), 65543U);
}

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
    while (counter != 0) {
      local_clock.advance_to(*local_timers.next_tick());
      local_timers.service();
    }
    const Time elapsed = local_clock.now() - start;
    EXPECT_EQ(local_clock.now(), tick_instant(ticks_at(start) + 36));
    EXPECT_GE(elapsed, seconds_of(35 / ticks_per_second));
    EXPECT_LE(elapsed, seconds_of(37 / ticks_per_second));
    EXPECT_EQ(expiries, 1);
    EXPECT_FALSE(local_timers.next_tick());
  }
}

struct timer_fixture : ::testing::Test {
  VirtualClock clock{default_virtual_start()};
  TickTimers timers{clock};

  // Lets time run from tick to tick, as a waiter would, until the countdown stops.
  Time run_until_zero(const std::uint32_t& counter) {
    while (counter != 0) {
      const auto next = timers.next_tick();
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
  EXPECT_EQ(counter, 100 - ticks_at(seconds(1)));
  EXPECT_EQ(expiries, 0);

  clock.advance_by(seconds(60));  // far past the end: stops at 0, handler once
  timers.service();
  timers.service();
  EXPECT_EQ(counter, 0U);
  EXPECT_EQ(expiries, 1);
}

TEST_F(PlatformTimers, NoTickBeforeTheNextBoundary) {
  clock.advance_to(tick_instant(3) + nanoseconds(1));
  std::uint32_t counter = 2;
  timers.timer_start(counter);
  EXPECT_EQ(timers.next_tick(), tick_instant(4));
  clock.advance_to(tick_instant(4) - nanoseconds(1));
  timers.service();
  EXPECT_EQ(counter, 2U);
  clock.advance_to(tick_instant(4));
  timers.service();
  EXPECT_EQ(counter, 1U);
}

TEST_F(PlatformTimers, TicksDueBeforeAStartDoNotCountForIt) {
  std::uint32_t early = 50;
  timers.timer_start(early);
  clock.advance_by(seconds(1));  // ticks due but not yet serviced
  EXPECT_LE(*timers.next_tick(), clock.now());
  std::uint32_t late = 10;
  timers.timer_start(late);
  timers.service();
  EXPECT_EQ(early, 50 - ticks_at(seconds(1)));
  EXPECT_EQ(late, 10U);
}

TEST_F(PlatformTimers, CounterStartedAtZeroExpiresOnTheNextTick) {
  std::uint32_t counter = 0;
  int expiries = 0;
  timers.timer_start(counter, [&] { ++expiries; });
  timers.service();
  EXPECT_EQ(expiries, 0);
  clock.advance_to(*timers.next_tick());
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
  EXPECT_EQ(stopped, 5U);
  EXPECT_EQ(stopped_expiries, 0);
  timers.timer_stop(k);  // expired already: ignored

  timers.timer_start(released);
  timers.timer_release_all();
  EXPECT_FALSE(timers.next_tick());
  clock.advance_by(seconds(5));
  timers.service();
  EXPECT_EQ(released, 5U);
}

TEST_F(PlatformTimers, ExpiryHandlerMayStartAnotherCountdown) {
  std::uint32_t first = 2;
  std::uint32_t second = 3;
  int second_expiries = 0;
  timers.timer_start(first, [&] { timers.timer_start(second, [&] { ++second_expiries; }); });
  run_until_zero(first);
  EXPECT_EQ(clock.now(), tick_instant(2));
  ASSERT_TRUE(timers.next_tick());
  run_until_zero(second);
  EXPECT_EQ(clock.now(), tick_instant(5));
  EXPECT_EQ(second_expiries, 1);
}

}  // namespace
}  // namespace tarvok::platform
