/*
 * Checks the virtual clock against exact values and the real clock against ranges only, since its
 * readings cannot be known beforehand. The virtual clock moves only when told to: a test
 * constructs it with a calendar start, advances it and compares its readings. now() counts from
 * the construction, while date, time of day and Unix time add the start to that.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/time/real_clock.h"
#include "platform/time/virtual_clock.h"
#include "support/digit_pattern.h"

namespace tarvok::platform {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::nanoseconds;
using std::chrono::seconds;

// Takes the year and month as people write them; std::tm counts years from 1900 and months from 0.
// The weekday, day of the year and daylight saving fields stay 0.
std::tm calendar(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

// One start, the time to advance by, and the readings expected then. The date text is month, day
// and two-digit year.
struct wall_case {
  const char* name;
  std::tm start;
  Time offset;
  time_of_day expected;
  const char* date;
  const char* time;
};

TEST(PlatformClockVirtual, WallClockIsStartPlusElapsed) {
  // Hundredths are cut and not rounded: 1239 ms reads as 1 second and 23 hundredths. Ten days and
  // one hour after December 22, 12:00 is January 1, 13:00. 2100 is divisible by 100 but not by
  // 400, so February 28 is followed by March 1.
  const std::vector<wall_case> cases = {
      {"start", default_virtual_start(), Time{0}, {12, 0, 0, 0}, "12/22/26", "12:00:00"},
      {"hundredths truncate", default_virtual_start(), milliseconds(1239), {12, 0, 1, 23}, "12/22/26", "12:00:01"},
      {"last hundredth", default_virtual_start(), milliseconds(999), {12, 0, 0, 99}, "12/22/26", "12:00:00"},
      {"midnight rolls the date", default_virtual_start(), hours(12), {0, 0, 0, 0}, "12/23/26", "00:00:00"},
      {"into the next year", default_virtual_start(), hours(24 * 10 + 1) + minutes(2) + milliseconds(3500),
       {13, 2, 3, 50}, "01/01/27", "13:02:03"},
      {"leap day", calendar(2028, 2, 28, 23, 59, 59), seconds(1), {0, 0, 0, 0}, "02/29/28", "00:00:00"},
      {"no leap day in 2100", calendar(2100, 2, 28, 23, 59, 59), seconds(1), {0, 0, 0, 0}, "03/01/00", "00:00:00"},
      {"single digits are padded", calendar(2009, 3, 4, 5, 6, 7), Time{0}, {5, 6, 7, 0}, "03/04/09", "05:06:07"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VirtualClock clock(c.start);
    clock.advance_by(c.offset);
    EXPECT_EQ(clock.now(), c.offset);
    EXPECT_EQ(clock.read_time_of_day(), c.expected);
    EXPECT_EQ(clock.date_text(), c.date);
    EXPECT_EQ(clock.time_text(), c.time);
  }
}

TEST(PlatformClockVirtual, UnixTimeIsTheStartReadAsUtcPlusElapsed) {
  // The start is taken as UTC, so the result does not depend on the time zone of the machine that
  // runs the test.
  VirtualClock clock(default_virtual_start());
  const Time start = seconds(1797940800);  // 2026-12-22 12:00:00 UTC
  EXPECT_EQ(clock.unix_time(), start);
  clock.advance_by(milliseconds(1500));
  EXPECT_EQ(clock.unix_time(), start + milliseconds(1500));
}

// The result lies strictly after now: at exactly 500 ms it is 1000 ms, so a caller waiting for it
// cannot be handed the present moment.
TEST(PlatformClockVirtual, NextHalfSecondIsTheNextHundredthsCrossingOfZeroOrFifty) {
  const std::vector<std::pair<Time, Time>> cases = {
      {Time{0}, milliseconds(500)},
      {nanoseconds(1), milliseconds(500)},
      {milliseconds(499) + nanoseconds(999'999), milliseconds(500)},
      {milliseconds(500), milliseconds(1000)},
      {milliseconds(730), milliseconds(1000)},
      {seconds(3600) + milliseconds(250), seconds(3600) + milliseconds(500)},
  };
  for (const auto& [now, expected] : cases) {
    SCOPED_TRACE(now.count());
    VirtualClock clock(default_virtual_start());
    clock.advance_to(now);
    const Time next = clock.next_half_second();
    EXPECT_EQ(next, expected);

    // Just before it the reading is still in the old half, at it the new half begins.
    clock.advance_to(next - nanoseconds(1));
    // One nanosecond before 500 ms is cut to 49 hundredths, and before a full second to 99.
    const int before = clock.read_time_of_day().hundredths;
    EXPECT_TRUE(before == 49 || before == 99) << before;
    clock.advance_to(next);
    const int after = clock.read_time_of_day().hundredths;
    EXPECT_TRUE(after == 0 || after == 50) << after;
  }
}

// A target in the past or a negative step is ignored and leaves the clock where it was; later
// steps count from there.
TEST(PlatformClockVirtual, TimeNeverRunsBackwards) {
  VirtualClock clock(default_virtual_start());
  clock.advance_to(seconds(5));
  clock.advance_to(seconds(2));
  EXPECT_EQ(clock.now(), seconds(5));
  clock.advance_by(-seconds(1));
  EXPECT_EQ(clock.now(), seconds(5));
  clock.advance_by(milliseconds(1));
  EXPECT_EQ(clock.now(), seconds(5) + milliseconds(1));
}

TEST(PlatformClockReal, ReadingsAreWellFormed) {
  RealClock clock;
  const Time first = clock.now();
  const time_of_day t = clock.read_time_of_day();
  EXPECT_GE(t.hour, 0);
  EXPECT_LE(t.hour, 23);
  EXPECT_GE(t.minute, 0);
  EXPECT_LE(t.minute, 59);
  EXPECT_GE(t.second, 0);
  // 60 is allowed because std::tm provides for a leap second.
  EXPECT_LE(t.second, 60);
  EXPECT_GE(t.hundredths, 0);
  EXPECT_LE(t.hundredths, 99);
  EXPECT_TRUE(testing::matches_digit_pattern(clock.date_text(), "##/##/##")) << clock.date_text();
  EXPECT_TRUE(testing::matches_digit_pattern(clock.time_text(), "##:##:##")) << clock.time_text();

  // Taken between two readings of now(), so the result must lie after the first and at most half a
  // second beyond the second, with 2 ms to spare.
  const Time next = clock.next_half_second();
  const Time after = clock.now();
  EXPECT_GE(after, first);
  EXPECT_GT(next, first);
  EXPECT_LE(next, after + milliseconds(502));
}

}  // namespace
}  // namespace tarvok::platform
