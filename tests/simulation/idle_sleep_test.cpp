// How often the program sleeps while it polls: counted on the virtual clock,
// where every sleep of the program is one wait of its waiter.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "operator_keys.h"
#include "simulated_monitor.h"

namespace tarvok::testing {
namespace {

platform::Time at_second(const simulated_monitor& t, double seconds) {
  return t.main_loop_start() + std::chrono::duration_cast<platform::Time>(std::chrono::duration<double>(seconds));
}

// Seconds from the main loop's start to the first frame after `from` seconds
// that begins with `prefix`; -1 when there is none.
double first_frame_after(const simulated_monitor& t, const std::string& prefix, double from) {
  for (const wire_frame& f : t.frames_since(at_second(t, from))) {
    if (f.text.rfind(prefix, 0) == 0) return seconds_between(t.main_loop_start(), f.start);
  }
  return -1;
}

struct gap_case {
  const char* name;
  std::optional<double> key_at;  // seconds into the main loop: Down, which sends nothing
  std::size_t sleeps;            // from 13 s to 15.9 s
};

// At 19200 baud the second cycle's switch-unit turn is over well before 13 s
// and unit A's opens at 16 s: nothing is due in between but a key.
TEST(IdleSleep, SleepsFromTheEndOfATurnToTheNextAndTheTurnStillOpensOnItsChange) {
  const std::vector<gap_case> cases{
      {"quiet", std::nullopt, 1},
      {"a key in between", 14.2, 2},
  };
  for (const gap_case& c : cases) {
    SCOPED_TRACE(c.name);
    monitor_options options;
    options.user_br = 6;
    simulated_monitor t(options);
    ASSERT_FALSE(t.start().has_value()) << t.errors();
    t.run_until(at_second(t, 13));
    if (c.key_at) t.press(keys::down, *c.key_at - 13);
    const std::size_t before = t.waits();
    t.run_until(at_second(t, 15.9));
    EXPECT_EQ(t.waits() - before, c.sleeps);
    t.run_until(at_second(t, 17));
    EXPECT_NEAR(first_frame_after(t, "<11/PACOS_", 15.9), 16.0, 1e-6);
  }
}

struct page_case {
  int function_key;
  int user_br;
};

// A quiet cycle on each device page: every frame costs two sleeps, one while
// it is sent and one for its whole answer (one character or a hundred), and
// each of the cycle's three turns one more, to the change on which it opens.
TEST(IdleSleep, EveryFrameCostsTwoSleepsAndEveryTurnOne) {
  const std::vector<page_case> cases{{1, 6}, {2, 6}, {3, 6}, {1, 0}, {1, 5}};
  for (const page_case& c : cases) {
    SCOPED_TRACE("F" + std::to_string(c.function_key) + " at rate index " + std::to_string(c.user_br));
    monitor_options options;
    options.user_br = c.user_br;
    simulated_monitor t(options);
    ASSERT_FALSE(t.start().has_value()) << t.errors();
    t.run_for(13);
    t.press_function_key(c.function_key);
    const double cycle = c.user_br == 5 ? 18 : 12;
    t.run_for(2 * cycle + 0.25);  // the page's first cycle, with its once-reads, and one more
    const std::size_t waits = t.waits();
    const std::size_t frames = t.frames().size();
    t.run_for(cycle);
    const std::size_t frames_in_cycle = t.frames().size() - frames;
    EXPECT_GT(frames_in_cycle, 0u);
    // The count begins and ends inside a sleep, which the end of the count cuts in two.
    EXPECT_EQ(t.waits() - waits, 2 * frames_in_cycle + 3 + 1) << frames_in_cycle << " frames";
  }
}

}  // namespace
}  // namespace tarvok::testing
