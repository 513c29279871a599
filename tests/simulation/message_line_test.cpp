// Row 25 keeps what still stands: a history that cannot be saved is said again on every
// page drawn anew, and a lost port and that history take turns without erasing
// each other.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "shell/port_watch.h"
#include "failing_writes.h"
#include "simulated_monitor.h"

namespace tarvok::testing {
namespace {

const std::string history_message = "Fault history not saved (kept in memory): No space left on device";

monitor_options reopening_port() {
  monitor_options options;
  options.reopening_port = true;
  return options;
}

class MessageLine : public ::testing::Test {
 protected:
  void start(monitor_options options = {}) {
    t = std::make_unique<simulated_monitor>(options);
    ASSERT_FALSE(t->start().has_value()) << t->errors();
    t->run_for(12.5);
    fail_history_writes(t->program().platform, ENOSPC);
    t->control("fault A HPA on");
    t->run_for(12);
    ASSERT_EQ(at(2, history_message), history_message);
  }
  std::string at(int col, const std::string& text) const { return t->text_at(25, col, static_cast<int>(text.size())); }

  std::unique_ptr<simulated_monitor> t;
};

TEST_F(MessageLine, TheHistoryMessageStandsOnEveryPageDrawnAnew) {
  start();
  for (const int key : {2, 3, 1}) {
    t->press_function_key(key);
    t->run_for(0.5);
    EXPECT_EQ(at(2, history_message), history_message) << "F" << key;
    EXPECT_EQ(t->colour_at(25, 2), t->program().colours.fault_colour) << "F" << key;
  }

  t->press_function_key(5);  // the fault log page, with its own frame under the line
  t->run_for(0.5);
  EXPECT_EQ(at(2, history_message), history_message);
  t->press_function_key(4);  // and terminal mode
  t->run_for(0.5);
  EXPECT_EQ(at(2, history_message), history_message);
  t->press_function_key(1);
  t->run_for(0.5);
  EXPECT_EQ(at(2, history_message), history_message);
}

TEST_F(MessageLine, ALostPortAndTheHistoryMessageDoNotEraseEachOther) {
  start(reopening_port());
  const std::string notice = shell::port_lost_text(simulated_port_name);

  t->fail_line(true);
  t->run_for(2);
  EXPECT_EQ(at(3, notice), notice) << "the lost port goes first";
  t->press_function_key(2);
  t->run_for(0.5);
  t->press_function_key(1);
  t->run_for(0.5);
  EXPECT_EQ(at(3, notice), notice) << "and stays first on a page drawn anew";
  EXPECT_EQ(t->text_at(25, 3 + static_cast<int>(notice.size()), 10), std::string(10, ' ')) << "nothing of the history beside it";

  t->fail_line(false);
  t->run_for(4);
  EXPECT_EQ(at(2, history_message), history_message) << "the history still cannot be saved";
  EXPECT_EQ(t->colour_at(25, 2), t->program().colours.fault_colour);
}

// A full disk fails the history and the metrics file alike: row 25 names both.
TEST_F(MessageLine, TheHistoryAndTheMetricsFileFailingBothShow) {
  start();
  t->program().metrics.settings = metrics::metrics_settings{t->folder() / "tarvok.prom", "gs-1"};
  fail_other_writes(t->program().platform, ENOSPC);
  const std::string metrics_message = "Metrics file not written: No space left on device";
  bool history_seen = false;
  bool metrics_seen = false;
  for (int i = 0; i < 60; ++i) {
    t->run_for(0.5);
    history_seen |= at(2, history_message) == history_message;
    metrics_seen |= at(2, metrics_message) == metrics_message;
  }
  EXPECT_TRUE(history_seen);
  EXPECT_TRUE(metrics_seen);
}

// Too long to share the line, the two files' messages take turns of three seconds,
// shown as they change: between the poll turns as well as at them.
TEST_F(MessageLine, TheTwoFilesMessagesTakeTurnsOfThreeSeconds) {
  start();
  t->program().metrics.settings = metrics::metrics_settings{t->folder() / "tarvok.prom", "gs-1"};
  fail_other_writes(t->program().platform, ENOSPC);
  const std::string metrics_message = "Metrics file not written: No space left on device";
  t->run_for(13);  // the metrics file has failed at a cycle's end
  t->presenting().watch_row(25);
  t->run_for(36);
  const std::vector<presented_row>& shown = t->presenting().presented();
  ASSERT_GE(shown.size(), 8u);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const std::string& text = shown[i].text;
    const bool history = text.compare(1, history_message.size(), history_message) == 0;
    const bool metrics = text.compare(1, metrics_message.size(), metrics_message) == 0;
    EXPECT_TRUE(history || metrics) << "change " << i << ": " << text;
    // The first change began the watch, inside a turn.
    if (i >= 2) {
      EXPECT_NEAR(seconds_between(shown[i - 1].at, shown[i].at), 3.0, 0.01) << "change " << i;
    }
  }
}

}  // namespace
}  // namespace tarvok::testing
