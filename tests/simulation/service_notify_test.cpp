// What a service manager hears: READY once the first poll cycle has run, and
// watchdog pings that keep coming without waking an idle program more often.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "simulated_monitor.h"

namespace tarvok::testing {
namespace {

std::vector<platform::Time> notices_of(const simulated_monitor& t, const std::string& state) {
  std::vector<platform::Time> at;
  for (const service_notice& n : t.service_notices()) {
    if (n.state == state) at.push_back(n.at);
  }
  return at;
}

double seconds_in(const simulated_monitor& t, platform::Time at) { return seconds_between(t.main_loop_start(), at); }

std::vector<wire_frame> frames_to(const simulated_monitor& t, const std::string& prefix) {
  std::vector<wire_frame> to;
  for (const wire_frame& f : t.frames()) {
    if (f.text.rfind(prefix, 0) == 0) to.push_back(f);
  }
  return to;
}

struct ready_case {
  const char* name;
  monitor_options options;
  std::vector<const char*> silenced;  // simulator devices that never answer
  const char* last_polled;            // the frames of the cycle's last turn
  double cycle;                       // seconds at most
};

monitor_options with_manager(monitor_options options) {
  options.service_manager = true;
  return options;
}

monitor_options at_rate(int user_br) {
  monitor_options options;
  options.user_br = user_br;
  return options;
}

// The cycle's last turn is over first, whether its device answered or timed
// out; later cycles say nothing more.
TEST(ServiceNotify, ReadyOnceTheFirstCycleHasRunAnsweredOrNot) {
  const std::vector<ready_case> cases{
      {"redundant, 9600 baud", with_manager({}), {}, "<12/", 12},
      {"redundant, 300 baud", with_manager(at_rate(5)), {}, "<12/", 18},
      {"single transceiver", with_manager(single_system()), {}, "<1/", 12},
      {"nothing answers", with_manager({}), {"S", "A", "B"}, "<12/", 12},
  };
  for (const ready_case& c : cases) {
    SCOPED_TRACE(c.name);
    simulated_monitor t(c.options);
    for (const char* device : c.silenced) t.control(std::string("silence ") + device);
    ASSERT_FALSE(t.start().has_value()) << t.errors();
    t.run_for(4 * c.cycle);
    const std::vector<platform::Time> ready = notices_of(t, "READY=1");
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_LE(seconds_in(t, ready[0]), c.cycle + 0.6);
    const std::vector<wire_frame> last_turn = frames_to(t, c.last_polled);
    ASSERT_FALSE(last_turn.empty());
    EXPECT_GT(ready[0], last_turn.front().start + std::chrono::milliseconds(100))
        << "ready " << seconds_in(t, ready[0]) << " s, the last turn's first frame "
        << seconds_in(t, last_turn.front().start) << " s";
  }
}

TEST(ServiceNotify, NoWatchdogNoPings) {
  simulated_monitor t(with_manager({}));
  ASSERT_FALSE(t.start().has_value()) << t.errors();
  t.run_for(60);
  EXPECT_TRUE(notices_of(t, "WATCHDOG=1").empty());
}

struct watch_case {
  const char* name;
  std::function<void(simulated_monitor&)> then;  // after the first cycle
};

// Pinged at least once an interval whatever the page does; while polling wakes
// the loop anyway the pings cost no sleep of their own, and where nothing else
// wakes it (terminal mode) they cost one per interval.
TEST(ServiceNotify, WatchdogPingedEveryIntervalAndWakesOnlyWhenNothingElseDoes) {
  const std::vector<watch_case> cases{
      {"polling", [](simulated_monitor&) {}},
      {"terminal mode", [](simulated_monitor& t) { t.press_function_key(4); }},
  };
  constexpr double interval = 10;
  constexpr double span = 60;
  for (const watch_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::size_t> waits;
    for (const bool watchdog : {false, true}) {
      monitor_options options = with_manager({});
      if (watchdog) options.watchdog_seconds = interval;
      simulated_monitor t(options);
      ASSERT_FALSE(t.start().has_value()) << t.errors();
      t.run_for(13);
      c.then(t);
      t.run_for(2);
      const platform::Time from = t.now();
      const std::size_t before = t.waits();
      t.run_for(span);
      waits.push_back(t.waits() - before);
      if (!watchdog) continue;
      std::vector<platform::Time> pings = notices_of(t, "WATCHDOG=1");
      ASSERT_FALSE(pings.empty());
      EXPECT_LT(seconds_in(t, pings.front()), 0.1) << "the first pass pings";
      pings.push_back(t.now());
      for (std::size_t i = 1; i < pings.size(); ++i) {
        const double gap = seconds_between(pings[i - 1], pings[i]);
        EXPECT_LE(gap, interval + 1e-6) << "ping " << i;
        if (i + 1 < pings.size()) {
          EXPECT_GE(gap, interval / 2 - 1e-6) << "ping " << i;
        }
      }
      const auto in_span = std::count_if(pings.begin(), pings.end() - 1, [&](platform::Time p) { return p >= from; });
      EXPECT_GE(in_span, static_cast<long>(span / interval));
    }
    if (std::string(c.name) == "polling") {
      EXPECT_EQ(waits[1], waits[0]);
    } else {
      EXPECT_LE(waits[1], waits[0] + static_cast<std::size_t>(span / interval) + 1);
      EXPECT_GE(waits[1], waits[0]);
    }
  }
}

}  // namespace
}  // namespace tarvok::testing
