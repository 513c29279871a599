// The view every face reads follows the installation as the terminal does:
// the values the status page shows, and an event for each thing that happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "simulated_monitor.h"
#include "view/installation_view.h"

namespace tarvok::testing {
namespace {

// Each test gets its own simulated installation, already polled for 12.5 s, just over one 12 s
// cycle, so the view holds read values before a test body begins.
class InstallationView : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(t.start().has_value()) << t.errors();
    t.run_for(12.5);
  }
  const view::installation_view& v() { return t.program().view; }
  // The slot must name a device the view holds ("switch", "A" or "B" here), because the result is
  // dereferenced unchecked.
  const view::device_view& device(const char* slot) { return *view::find_device(v(), slot); }
  std::string text(const char* slot, const char* field) { return view::find_field(device(slot), field)->text; }
  // The events after `since` of one kind, as "device field before>after".
  std::vector<std::string> events_after(std::uint64_t since, view::event_kind kind) {
    std::vector<std::string> found;
    // If the log yields no list for this mark, an empty one stands in, and the callers' counts of
    // one then fail.
    for (const view::event& e : t.program().events.since(since).value_or(std::vector<view::event>{})) {
      if (e.kind == kind) found.push_back(e.device + " " + e.field + " " + e.before + ">" + e.after);
    }
    return found;
  }

  simulated_monitor t;
};

TEST_F(InstallationView, ShowsWhatTheStatusPageShows) {
  EXPECT_EQ(text("A", "UCF"), t.text_at(7, 34, 9));
  EXPECT_EQ(text("B", "UCF"), t.text_at(7, 60, 9));
  EXPECT_EQ(text("switch", "ULS") + " " + text("switch", "ULM"), "A AUTO");
  EXPECT_EQ(text("switch", "XVA"), "14.3");
  EXPECT_EQ(device("A").identity, "MVX-7700 V2.10");
  EXPECT_TRUE(device("B").answering);
  EXPECT_TRUE(v().polling.runs);
  // The view's sequence is that of the last event, which lets the tests below use it as their mark
  // for events_after.
  EXPECT_EQ(v().sequence, t.program().events.last_sequence());
}

TEST_F(InstallationView, AFaultADeviceLostAndASwitchOverAreEvents) {
  const std::uint64_t before = v().sequence;
  t.control("fault A UL on");  // the switch unit moves the uplink to B
  t.control("silence B");
  // Two whole cycles and 2 s more: the fault and the silence persist across polls, yet each must
  // give one event, not one per cycle.
  t.run_for(26);
  const std::vector<std::string> faults = events_after(before, view::event_kind::fault);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0], "A UL ok>fault");
  EXPECT_EQ(events_after(before, view::event_kind::path_switched), std::vector<std::string>{"switch uplink A>B"});
  EXPECT_EQ(events_after(before, view::event_kind::device_lost).size(), 1u);
  EXPECT_FALSE(device("B").answering);
  EXPECT_TRUE(device("B").stale);

  // A new mark after the loss, so that only what follows the revival counts; 13 s brings B's turn
  // round again.
  const std::uint64_t lost = v().sequence;
  t.control("revive B");
  t.run_for(13);
  EXPECT_EQ(events_after(lost, view::event_kind::device_answers).size(), 1u);
  EXPECT_TRUE(device("B").answering);
}

TEST_F(InstallationView, TerminalModePausesPollingAndF1ResumesIt) {
  const std::uint64_t before = v().sequence;
  t.press_function_key(4);
  t.run_for(3);
  EXPECT_FALSE(v().polling.runs);
  EXPECT_EQ(v().polling.why_not, view::pause_reason::terminal_mode);
  t.press_function_key(1);
  t.run_for(1);
  EXPECT_TRUE(v().polling.runs);
  const std::vector<std::string> paused = events_after(before, view::event_kind::polling_paused);
  ASSERT_EQ(paused.size(), 1u);
  // Pausing belongs to no device or field, so both names are empty and only their two separating
  // spaces remain in front.
  EXPECT_EQ(paused[0], "  none>terminal_mode");
  EXPECT_EQ(events_after(before, view::event_kind::polling_resumed).size(), 1u);
}

}  // namespace
}  // namespace tarvok::testing
