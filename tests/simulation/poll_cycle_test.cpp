// The poll rotation on the wire: which frames go out, in which order, when.
#include <array>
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

// During each device's turn its "*Polling*" stands at its column of row 24
// and the other devices' columns are blank.
TEST_F(PollCycle, ThePollingMarkerStandsAtTheColumnOfTheDeviceWhoseTurnItIs) {
  struct marker_case {
    int function_key;
    std::array<int, 3> cols;  // switch unit, unit A, unit B
  };
  const std::vector<marker_case> pages{{1, {9, 43, 69}}, {3, {9, 35, 61}}};
  for (const marker_case& page : pages) {
    SCOPED_TRACE("F" + std::to_string(page.function_key));
    start();
    t->run_for(13);
    t->press_function_key(page.function_key);
    t->run_for(0.1);  // the page is open: its cycle starts now
    for (std::size_t turn = 0; turn < page.cols.size(); ++turn) {
      t->run_for(turn == 0 ? 2 : 4);  // 2, 6 and 10 s into the cycle: the middle of each turn
      for (std::size_t unit = 0; unit < page.cols.size(); ++unit) {
        EXPECT_EQ(t->text_at(24, page.cols[unit], 9), unit == turn ? "*Polling*" : "         ")
            << "turn " << turn << ", column " << page.cols[unit];
      }
    }
  }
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

struct window_case {
  int user_br;
  double unit_a;  // seconds: when unit A's and unit B's windows open
  double unit_b;
  double cycle;   // and when the next cycle begins
};

// 600 and 300 baud use the 12/24/36 half-second windows, every faster rate
// (19200 included) 8/16/24.
TEST_F(PollCycle, PollWindowsFollowTheRateGroup) {
  const std::vector<window_case> cases{
      {3, 4, 8, 12},   // 1200
      {4, 6, 12, 18},  // 600
      {5, 6, 12, 18},  // 300
      {6, 4, 8, 12},   // 19200
  };
  for (const window_case& c : cases) {
    SCOPED_TRACE("rate index " + std::to_string(c.user_br));
    monitor_options options;
    options.user_br = c.user_br;
    start(options);
    t->run_for(c.cycle + 2);
    // At slow rates a turn's commands take long: a turn opens at its window
    // or as soon as the previous device's last answer is in, never earlier.
    const double unit_a = first_frame_time(*t, "<11/");
    const double unit_b = first_frame_time(*t, "<12/");
    EXPECT_GE(unit_a, c.unit_a - 0.01);
    EXPECT_LT(unit_a, c.unit_a + 2);
    EXPECT_GE(unit_b, c.unit_b - 0.01);
    EXPECT_LT(unit_b, c.unit_b + 2);
    EXPECT_NEAR(first_frame_time(*t, "<10/", c.unit_a), c.cycle, 0.51);
  }
}

TEST_F(PollCycle, SlowRatesLengthenTheSingleSystemCycle) {
  monitor_options options = single_system();
  options.user_br = 5;  // 300 baud: unit A's window opens at 12, unit B's at 24, the cycle ends at 36
  start(options);
  t->run_for(14);
  EXPECT_LT(first_frame_time(*t, "<1/ET_"), 0.1);
  EXPECT_NEAR(first_frame_time(*t, "<1/", 1), 6.5, 0.51);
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
    // The countdown starts within a tick, so it runs between ticks - 1 and
    // ticks whole ticks: one tick more or less falls outside.
    const double ticks_waited = (next - frame_end) * 18.2065;
    EXPECT_GT(ticks_waited, c.ticks - 1);
    EXPECT_LE(ticks_waited, c.ticks + 0.05);
  }
}

// Reading the three pre-selects takes a transceiver longer: SEL_ waits the
// long answer time as the switch unit's ET_ does.
TEST_F(PollCycle, APreSelectReadWaitsTheLongAnswerTime) {
  start();
  t->run_for(13);  // a status cycle: both units are known
  t->press_function_key(2);
  t->control("nobracket");  // unit A's SEL_ is the next answer: it never ends
  const double opened = seconds_between(t->main_loop_start(), t->now());
  t->run_for(14);
  const double asked = first_frame_time(*t, "<11/SEL_", opened);
  ASSERT_GE(asked, 0);
  const double frame_end = asked + std::string("<11/SEL_\r").size() * 11.0 / 9600;
  const double next = first_frame_time(*t, "<12/", asked);
  ASSERT_GE(next, 0);
  const double ticks_waited = (next - frame_end) * 18.2065;
  EXPECT_GT(ticks_waited, 72 - 1);
  EXPECT_LE(ticks_waited, 72 + 0.05);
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

// What a silent device said last no longer stands: its values, fault fields
// too, are drawn in heading_colour until its next answer draws them again.
TEST_F(PollCycle, ASilentDevicesValuesLookStaleUntilItAnswersAgain) {
  start();
  t->run_for(12.5);
  const screens::colour_set& colours = t->program().colours;
  struct place {
    int row, col, length;
    int screens::colour_set::*own;
  };
  const std::vector<place> unit_a_values{{7, 34, 9, &screens::colour_set::field_colour},   // UCF
                                         {17, 35, 3, &screens::colour_set::text_colour},   // UCT
                                         {12, 49, 3, &screens::colour_set::text_colour}};  // HPA "OK "
  std::vector<std::string> texts;
  for (const place& p : unit_a_values) texts.push_back(t->text_at(p.row, p.col, p.length));
  t->control("silence A");
  t->run_for(12);
  ASSERT_EQ(t->text_at(2, 37, 17), "No Communication ");
  for (std::size_t i = 0; i < unit_a_values.size(); ++i) {
    const place& p = unit_a_values[i];
    EXPECT_EQ(t->text_at(p.row, p.col, p.length), texts[i]) << "nothing else of the layout changes";
    EXPECT_EQ(t->colour_at(p.row, p.col), colours.heading_colour) << "(" << p.row << ", " << p.col << ")";
  }
  EXPECT_EQ(t->colour_at(7, 60), colours.field_colour) << "unit B answers";
  t->press_function_key(3);
  t->run_for(0.5);
  EXPECT_EQ(t->colour_at(7, 44), colours.heading_colour) << "stale on every page";
  t->press_function_key(1);
  t->run_for(0.5);
  EXPECT_EQ(t->colour_at(7, 34), colours.heading_colour);

  t->control("revive A");
  t->run_for(13);
  ASSERT_EQ(t->text_at(2, 37, 14), "MVX-7700 V2.10");
  for (const place& p : unit_a_values) {
    EXPECT_EQ(t->colour_at(p.row, p.col), colours.*p.own) << "(" << p.row << ", " << p.col << ") in its own colour again";
  }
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

struct duplicate_case {
  const char* record;  // the switch unit's record that makes two addresses equal
  bool unit_a_duplicate;
  bool unit_b_duplicate;
};

// A unit's address is compared with the other unit's and with the switch unit's.
TEST_F(PollCycle, EqualAddressesAreShownAndNotPolled) {
  const std::vector<duplicate_case> cases{
      {"set S ASB 11", true, true},   // unit B at unit A's address
      {"set S ASA 10", true, false},  // unit A at the switch unit's
      {"set S ASB 10", false, true},  // unit B at the switch unit's
  };
  for (const duplicate_case& c : cases) {
    SCOPED_TRACE(c.record);
    start();
    t->control(c.record);
    t->run_for(24);
    const struct {
      bool duplicate;
      int col;
      const char* frames;
    } units[] = {{c.unit_a_duplicate, 37, "<11/"}, {c.unit_b_duplicate, 63, "<12/"}};
    for (const auto& u : units) {
      EXPECT_EQ(t->text_at(2, u.col, 17), u.duplicate ? "Duplicate Address" : "MVX-7700 V2.10   ");
      const std::vector<std::string> later = frames_between(*t, 12, 24);
      const bool polled = std::any_of(later.begin(), later.end(),
                                      [&](const std::string& f) { return f.rfind(u.frames, 0) == 0; });
      EXPECT_EQ(polled, !u.duplicate) << u.frames;
    }
    if (c.unit_b_duplicate) {
      EXPECT_EQ(t->colour_at(2, 63), t->program().colours.fault_colour);
    }
  }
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
  // Every byte of the first cycle, in order, nothing between or after the frames.
  std::string wire;
  for (const line_byte& b : t->line().sent) wire.push_back(static_cast<char>(b.byte));
  EXPECT_EQ(wire,
            "<10/ET_\r<10/PACOS_\r<10/PACMS_\r<10/LM_\r<10/PACFS_\r"
            "<11/PACOS_\r<11/PACMS_\r<11/LM_\r<11/PGM_\r<11/PACFS_\r"
            "<12/PACOS_\r<12/PACMS_\r<12/LM_\r<12/PGM_\r<12/PACFS_\r");
  // Unit B's PACFS_: its 11 characters back to back, one character time apart.
  const std::size_t at = wire.find("<12/PACFS_\r");
  ASSERT_NE(at, std::string::npos);
  const auto character = std::chrono::duration<double>(sim::character_time(9600)).count();
  for (std::size_t i = at + 1; i < at + 11; ++i) {
    EXPECT_NEAR(seconds_between(t->line().sent[i - 1].at, t->line().sent[i].at), character, 1e-6) << i - at;
  }
}

// Records the port operations in order, forwarding them to the line.
class recording_port : public borrowed_port {
 public:
  recording_port(platform::SerialPort& port, std::vector<std::string>& log) : borrowed_port(port), log_(log) {}
  void write(std::string_view bytes) override {
    log_.push_back("write " + std::string(bytes));
    borrowed_port::write(bytes);
  }
  void flush_rx() override {
    log_.push_back("flush_rx");
    borrowed_port::flush_rx();
  }
  void flush_tx() override {
    log_.push_back("flush_tx");
    borrowed_port::flush_tx();
  }
  void rx_enable(bool on) override {
    log_.push_back(on ? "rx on" : "rx off");
    borrowed_port::rx_enable(on);
  }
  void tx_enable(bool on) override {
    log_.push_back(on ? "tx on" : "tx off");
    borrowed_port::tx_enable(on);
  }
  void rts(bool on) override {
    log_.push_back(on ? "rts on" : "rts off");
    borrowed_port::rts(on);
  }

 private:
  std::vector<std::string>& log_;
};

// Whatever waited in the receive queue is thrown away before a frame goes out,
// so it cannot be read as the frame's answer.
TEST_F(PollCycle, TransmissionStepsFlushTheReceiverBeforeTheFrame) {
  start();
  std::vector<std::string> log;
  run::session& m = t->program();
  std::unique_ptr<platform::SerialPort> line = std::move(m.serial_port);
  m.serial_port = std::make_unique<recording_port>(*line, log);
  t->run_for(2);
  const auto write = std::find(log.begin(), log.end(), "write <10/PACMS_\r");
  ASSERT_NE(write, log.end());
  ASSERT_GE(write - log.begin(), 4);
  EXPECT_EQ(std::vector<std::string>(write - 4, write + 4),
            (std::vector<std::string>{"rx off", "flush_rx", "tx off", "flush_tx", "write <10/PACMS_\r", "rts on",
                                      "tx on", "rts off"}));
  EXPECT_EQ(*(write + 4), "rx on");
  m.serial_port = std::move(line);
}

}  // namespace
}  // namespace tarvok::testing
