// The poll rotation on the wire: which frames go out, in which order, when.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "simulated_monitor.h"

namespace tarvok::testing {
namespace {

std::vector<std::string> texts(const std::vector<wire_frame>& frames) {
  std::vector<std::string> result;
  for (const wire_frame& f : frames) result.push_back(f.text);
  return result;
}

// Seconds from the main loop's start to the first frame that begins with `prefix`
// at or after `from` seconds; -1 when there is none.
double first_frame_time(const simulated_monitor& t, const std::string& prefix, double from = 0) {
  for (const wire_frame& f : t.frames_since(t.main_loop_start())) {
    const double at = seconds_between(t.main_loop_start(), f.start);
    if (at >= from && f.text.rfind(prefix, 0) == 0) return at;
  }
  return -1;
}

std::vector<std::string> frames_between(const simulated_monitor& t, double from, double to) {
  std::vector<std::string> result;
  for (const wire_frame& f : t.frames_since(t.main_loop_start())) {
    const double at = seconds_between(t.main_loop_start(), f.start);
    if (at >= from && at < to) result.push_back(f.text);
  }
  return result;
}

class PollCycle : public ::testing::Test {
 protected:
  void start(monitor_options options = {}) {
    t = std::make_unique<simulated_monitor>(options);
    ASSERT_FALSE(t->start().has_value()) << t->errors();
  }
  std::unique_ptr<simulated_monitor> t;
};

TEST_F(PollCycle, FirstRedundantCycleReadsEveryDeviceInItsWindow) {
  start();
  t->run_for(12);
  // The first ET_ opens unit A's turn but keeps the switch unit's going;
  // the once-reads LM_ and PGM_ come only in this first cycle.
  EXPECT_EQ(frames_between(*t, 0, 3.5),
            (std::vector<std::string>{"<10/ET_\r", "<10/PACOS_\r", "<10/PACMS_\r", "<10/LM_\r", "<10/PACFS_\r"}));
  EXPECT_EQ(frames_between(*t, 3.5, 7.5),
            (std::vector<std::string>{"<11/PACOS_\r", "<11/PACMS_\r", "<11/LM_\r", "<11/PGM_\r", "<11/PACFS_\r"}));
  EXPECT_EQ(frames_between(*t, 7.5, 11.5),
            (std::vector<std::string>{"<12/PACOS_\r", "<12/PACMS_\r", "<12/LM_\r", "<12/PGM_\r", "<12/PACFS_\r"}));
  EXPECT_LT(first_frame_time(*t, "<10/ET_"), 0.1);
  EXPECT_NEAR(first_frame_time(*t, "<11/"), 4.0, 0.51);
  EXPECT_NEAR(first_frame_time(*t, "<12/"), 8.0, 0.51);
}

TEST_F(PollCycle, LaterCyclesSkipTheOnceReads) {
  start();
  t->run_for(24);
  EXPECT_EQ(frames_between(*t, 11.5, 15.5),
            (std::vector<std::string>{"<10/PACOS_\r", "<10/PACMS_\r", "<10/PACFS_\r"}));
  EXPECT_EQ(frames_between(*t, 15.5, 19.5),
            (std::vector<std::string>{"<11/PACOS_\r", "<11/PACMS_\r", "<11/PACFS_\r"}));
  EXPECT_EQ(frames_between(*t, 19.5, 23.5),
            (std::vector<std::string>{"<12/PACOS_\r", "<12/PACMS_\r", "<12/PACFS_\r"}));
  EXPECT_NEAR(first_frame_time(*t, "<10/", 11), 12.0, 0.51);
}

TEST_F(PollCycle, SilentSwitchUnitGetsOneEquipmentQueryPerTurn) {
  monitor_options options;
  start(options);
  t->control("silence S");
  t->run_for(30);
  std::vector<wire_frame> to_switch;
  for (const wire_frame& f : t->frames()) {
    if (f.text.rfind("<10/", 0) == 0) to_switch.push_back(f);
  }
  ASSERT_GE(to_switch.size(), 2u);
  for (const wire_frame& f : to_switch) EXPECT_EQ(f.text, "<10/ET_\r");
  // The long answer time of the switch unit's ET_ (72 ticks) ends its turn,
  // and unit A's turn begins at once.
  const double et_end = seconds_between(t->main_loop_start(), to_switch[0].start) + 8 * 11.0 / 9600;
  const double unit_a = first_frame_time(*t, "<11/");
  EXPECT_NEAR(unit_a - et_end, 72 / 18.2065, 0.12);
  EXPECT_EQ(t->text_at(2, 7, 17), "No Communication ");
}

TEST_F(PollCycle, SingleTransceiverSkipsTheSwitchTurnAndJumpsToTheCycleEnd) {
  monitor_options options = single_system();
  start(options);
  t->run_for(10);
  // Unit A from the start, then the empty turns of the switch unit and unit B
  // shorten the cycle to 4.5 seconds.
  EXPECT_LT(first_frame_time(*t, "<1/ET_"), 0.1);
  EXPECT_EQ(frames_between(*t, 0, 4.4),
            (std::vector<std::string>{"<1/ET_\r"}));
  EXPECT_NEAR(first_frame_time(*t, "<1/", 1), 4.5, 0.51);
  EXPECT_EQ(frames_between(*t, 4, 8.9),
            (std::vector<std::string>{"<1/PACOS_\r", "<1/PACMS_\r", "<1/LM_\r", "<1/PGM_\r", "<1/PACFS_\r"}));
  for (const wire_frame& f : t->frames()) EXPECT_EQ(f.text.rfind("<1/", 0), 0u) << f.text;
}

TEST_F(PollCycle, SlowRatesUseSixSecondWindows) {
  monitor_options options;
  options.user_br = 5;  // 300 baud
  start(options);
  t->run_for(40);
  // At 300 baud a turn's commands take long: a turn opens at its window or
  // as soon as the previous device's last answer is in, never earlier.
  const double unit_a = first_frame_time(*t, "<11/");
  const double unit_b = first_frame_time(*t, "<12/");
  EXPECT_GE(unit_a, 6.0);
  EXPECT_LT(unit_a, 8.0);
  EXPECT_GE(unit_b, 12.0);
  EXPECT_LT(unit_b, 14.0);
  EXPECT_NEAR(first_frame_time(*t, "<10/", 15), 18.0, 0.51);
}

TEST_F(PollCycle, SlowRatesLengthenTheSingleSystemCycle) {
  monitor_options options = single_system();
  options.user_br = 5;  // 300 baud: unit A's window opens at 12, unit B's at 24, the cycle ends at 36
  start(options);
  t->run_for(14);
  EXPECT_LT(first_frame_time(*t, "<1/ET_"), 0.1);
  EXPECT_NEAR(first_frame_time(*t, "<1/", 1), 6.5, 0.51);
}

TEST_F(PollCycle, FastestRateUsesTheShortWindows) {
  monitor_options options;
  options.user_br = 6;  // 19200 baud
  start(options);
  t->run_for(13);
  EXPECT_NEAR(first_frame_time(*t, "<11/"), 4.0, 0.51);
  EXPECT_NEAR(first_frame_time(*t, "<12/"), 8.0, 0.51);
  EXPECT_NEAR(first_frame_time(*t, "<10/", 1), 12.0, 0.51);
}

struct timeout_case {
  int user_br;
  const char* silent;      // device to silence
  const char* asked;       // frame prefix of the unanswered query
  const char* next;        // frame prefix of the query that follows the timeout
  int ticks;
};

TEST_F(PollCycle, UnansweredQueriesTimeOutByRateGroup) {
  const std::vector<timeout_case> cases{
      {0, "A", "<11/", "<12/", 36},   // 9600
      {6, "A", "<11/", "<12/", 36},   // 19200
      {4, "A", "<11/", "<12/", 72},   // 600
      {5, "S", "<10/ET_", "<11/", 126},  // 300, the switch unit's long ET_
  };
  static constexpr std::uint32_t rates[] = {9600, 4800, 2400, 1200, 600, 300, 19200};
  for (const timeout_case& c : cases) {
    SCOPED_TRACE(std::string(c.silent) + " at rate index " + std::to_string(c.user_br));
    monitor_options options;
    options.user_br = c.user_br;
    start(options);
    t->control(std::string("silence ") + c.silent);
    t->run_for(30);
    const double asked = first_frame_time(*t, c.asked);
    ASSERT_GE(asked, 0);
    const std::string frame = c.asked[4] == 'E' ? "<10/ET_\r" : "<11/ET_\r";
    const double frame_end = asked + frame.size() * 11.0 / rates[c.user_br];
    const double next = first_frame_time(*t, c.next, asked);
    EXPECT_NEAR(next - frame_end, c.ticks / 18.2065, 0.12);
  }
}

TEST_F(PollCycle, TimeoutMarksTheSilentDeviceAtItsColumn) {
  start();
  t->run_for(1);
  t->control("silence A");
  t->run_for(20);
  EXPECT_EQ(t->text_at(2, 37, 17), "No Communication ");
  EXPECT_EQ(t->colour_at(2, 37), t->program().colours.fault_colour);
  EXPECT_TRUE(t->program().devices.units[1].no_comm);
  // Once silent, a unit is asked only for its equipment type, one query a turn.
  const std::vector<std::string> later = frames_between(*t, 8, 21);
  EXPECT_EQ(std::count(later.begin(), later.end(), "<11/ET_\r"), 1);
  EXPECT_EQ(std::count_if(later.begin(), later.end(), [](const std::string& f) { return f.rfind("<11/", 0) == 0; }),
            1);
}

TEST_F(PollCycle, RevivedDeviceShowsItsEquipmentTextAgain) {
  start();
  t->control("silence A");
  t->run_for(14);
  ASSERT_EQ(t->text_at(2, 37, 17), "No Communication ");
  t->control("revive A");
  t->run_for(12);
  EXPECT_EQ(t->text_at(2, 37, 14), "MVX-7700 V2.10");
  EXPECT_FALSE(t->program().devices.units[1].no_comm);
}

TEST_F(PollCycle, KeyWaitsWhileAPollIsOutstanding) {
  start();
  t->control("silence A");
  t->run_for(3.9);
  // Unit A's first query goes out at 4 s and stays unanswered for 36 ticks.
  t->run_until(t->main_loop_start() + std::chrono::milliseconds(4100));
  ASSERT_TRUE(t->program().sched.poll_outstanding);
  t->press_function_key(7);
  t->run_for(1.5);
  EXPECT_FALSE(t->ended());
  t->run_for(1.0);
  EXPECT_TRUE(t->ended());
}

TEST_F(PollCycle, EqualUnitAddressesAreShownAndNotPolled) {
  start();
  t->control("set S ASB 11");  // the switch unit now reports unit B at unit A's address
  t->run_for(24);
  EXPECT_EQ(t->text_at(2, 37, 17), "Duplicate Address");
  EXPECT_EQ(t->text_at(2, 63, 17), "Duplicate Address");
  EXPECT_EQ(t->colour_at(2, 63), t->program().colours.fault_colour);
  for (const std::string& frame : frames_between(*t, 3.5, 24)) EXPECT_EQ(frame.rfind("<10/", 0), 0u) << frame;
}

TEST_F(PollCycle, ClearFaultsInASingleSystemSendsOnePacfs) {
  monitor_options options = single_system();
  start(options);
  t->run_for(6);
  const platform::Time before = t->now();
  t->press_function_key(6);
  t->run_for(0.3);
  const std::vector<wire_frame> sweep = t->frames_since(before);
  ASSERT_EQ(sweep.size(), 1u);
  EXPECT_EQ(sweep[0].text, "<1/PACFS_\r");
  EXPECT_FALSE(t->program().polls.clear_faults_request);
}

TEST_F(PollCycle, ClearFaultsInARedundantSystemSweepsSwitchThenBThenA) {
  start();
  t->run_for(13);
  const platform::Time before = t->now();
  t->press_function_key(6);
  t->run_for(0.5);
  const std::vector<wire_frame> sweep = t->frames_since(before);
  ASSERT_GE(sweep.size(), 3u);
  EXPECT_EQ(texts({sweep.begin(), sweep.begin() + 3}),
            (std::vector<std::string>{"<10/PACFS_\r", "<12/PACFS_\r", "<11/PACFS_\r"}));
}

TEST_F(PollCycle, FramesCarryTheExactBytes) {
  start();
  t->run_for(12);
  const std::vector<wire_frame> frames = t->frames();
  const auto pacfs_b = std::find_if(frames.begin(), frames.end(),
                                    [](const wire_frame& f) { return f.text == "<12/PACFS_\r"; });
  ASSERT_NE(pacfs_b, frames.end());
  EXPECT_EQ(pacfs_b->text.size(), 11u);
}

}  // namespace
}  // namespace tarvok::testing
