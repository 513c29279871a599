// A port on which nothing answers any more while frames go out (a link that moved on, the
// program holding the pty it named before) is let go after three whole poll cycles and
// opened again from its name, where that can reach something new; row 25 and the line
// trace say so, as for a lost port.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/port_watch.h"
#include "simulated_monitor.h"

namespace tarvok::testing {
namespace {

constexpr int notice_row = 25;
constexpr int notice_col = 3;
constexpr double cycle_seconds = 12;
monitor_options reopening(platform::reopening_reach reach) {
  monitor_options options;
  options.reopening_port = true;
  options.reach = reach;
  options.trace = true;
  return options;
}

void silence(simulated_monitor& t, const std::vector<const char*>& devices) {
  for (const char* device : devices) t.control(std::string("silence ") + device);
}

bool notice_shown(simulated_monitor& t) {
  const std::string notice = shell::port_lost_text(simulated_port_name);
  return t.text_at(notice_row, notice_col, static_cast<int>(notice.size())) == notice;
}

// Runs until row 25 shows the lost-port notice, in steps of a quarter second; the poll
// cycles that ended on the way (the scheduler's half-second count starting again from the
// switch unit's turn), or none when the notice did not come within `limit` seconds.
std::optional<int> cycles_to_notice(simulated_monitor& t, double limit) {
  int ended = 0;
  for (double waited = 0; waited < limit; waited += 0.25) {
    if (notice_shown(t)) return ended;
    const std::int64_t tick = t.program().sched.poll_tick;
    t.run_for(0.25);
    const polling::schedule& sched = t.program().sched;
    if (sched.poll_tick < tick && sched.poll_tick < sched.window_a_start) ++ended;
  }
  return std::nullopt;
}

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(SilentPort, LetGoAfterThreeWholeSilentCyclesAndPolledAgainOnceOpenedFromItsName) {
  simulated_monitor t(reopening(platform::reopening_reach::another_line));
  ASSERT_FALSE(t.start().has_value()) << t.errors();
  t.run_for(13);
  ASSERT_EQ(t.text_at(2, 7, 12), "CPX-880 V1.0");
  silence(t, {"S", "A", "B"});

  const std::optional<int> cycles = cycles_to_notice(t, 5 * cycle_seconds);
  ASSERT_TRUE(cycles.has_value()) << "never let go";
  EXPECT_EQ(*cycles, 4) << "let go as the cycle under way and three whole silent ones end";
  EXPECT_EQ(t.colour_at(notice_row, notice_col), t.program().colours.fault_colour);
  EXPECT_EQ(t.reopen_attempts(), 0) << "opened again only after the usual wait";
  const std::string trace = t.read_file("line.trace");
  const std::size_t why = trace.find(" -- port silent for 3 poll cycles - opened again from its name\n");
  ASSERT_NE(why, std::string::npos) << trace;
  EXPECT_NE(trace.find(" -- port /dev/ttyUSB0 lost\n", why), std::string::npos) << trace;

  for (const char* device : {"S", "A", "B"}) t.control(std::string("revive ") + device);
  t.run_for(4);
  EXPECT_EQ(t.reopen_attempts(), 1);
  EXPECT_FALSE(notice_shown(t));
  t.run_for(13);
  EXPECT_EQ(t.text_at(2, 7, 12), "CPX-880 V1.0") << "polled again through the port opened anew";
  EXPECT_NE(t.read_file("line.trace").find(" -- port back\n", why), std::string::npos);
}

// Over 90 s of silence, room for two let-gos (each after three whole silent cycles of about
// 8 s, and the cycle the port came back in): a moved name is followed every time, the same
// tty reopened once, the same pty never; a line on which one device answers is never let go.
TEST(SilentPort, HowOftenASilentPortIsLetGoFollowsWhatReopeningWouldReach) {
  struct row {
    const char* what;
    platform::reopening_reach reach;
    std::vector<const char*> silenced;
    int reopened;
  };
  const std::vector<row> rows = {
      {"a name that leads elsewhere", platform::reopening_reach::another_line, {"S", "A", "B"}, 2},
      {"the same tty", platform::reopening_reach::same_device, {"S", "A", "B"}, 1},
      {"the same pty", platform::reopening_reach::nothing_new, {"S", "A", "B"}, 0},
      {"the switch unit still answering", platform::reopening_reach::another_line, {"A", "B"}, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    simulated_monitor t(reopening(r.reach));
    ASSERT_FALSE(t.start().has_value()) << t.errors();
    t.run_for(13);
    silence(t, r.silenced);
    t.run_for(90);
    EXPECT_EQ(t.reopen_attempts(), r.reopened);
    EXPECT_EQ(count_of(t.read_file("line.trace"), " -- port silent for "), static_cast<std::size_t>(r.reopened));
  }
}

}  // namespace
}  // namespace tarvok::testing
