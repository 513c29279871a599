// The serial port goes away under the running program (an unplugged adapter) and comes
// back: the devices go silent through their time-outs, row 25 says so, the port is opened
// again at the settings in force and polling goes on where it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/port_watch.h"
#include "simulated_monitor.h"

namespace tarvok::testing {
namespace {

constexpr int notice_row = 25;
constexpr int notice_col = 3;

monitor_options reopening_at_4800() {
  monitor_options options;
  options.reopening_port = true;
  options.user_br = 1;  // 4800: a reopened port that kept its defaults would hear only noise
  options.trace = true;
  return options;
}

std::vector<bool> frame_edge(simulated_monitor& t, int length) {
  std::vector<bool> pixels;
  for (int col = notice_col; col < notice_col + length; ++col) pixels.push_back(t.screen().cell_has_pixels(notice_row, col));
  return pixels;
}

TEST(LostPort, DevicesFallSilentTheNoticeShowsAndPollingResumesAtTheSettingsInForce) {
  simulated_monitor t(reopening_at_4800());
  ASSERT_FALSE(t.start().has_value()) << t.errors();
  t.control("fault A HPA on");
  t.run_for(13);
  ASSERT_EQ(t.text_at(2, 7, 12), "CPX-880 V1.0");
  const std::string history = t.read_file("tarvok.flt");
  ASSERT_NE(history.find("HPA"), std::string::npos);
  const std::string notice = shell::port_lost_text(simulated_port_name);
  ASSERT_EQ(notice, "port /dev/ttyUSB0 lost - retrying");
  const std::vector<bool> edge = frame_edge(t, static_cast<int>(notice.size()));

  t.fail_line(true);
  const platform::Time unplugged = t.now();
  t.run_for(14);
  EXPECT_EQ(t.text_at(2, 7, 17), "No Communication ");
  EXPECT_EQ(t.text_at(2, 37, 17), "No Communication ");
  EXPECT_EQ(t.text_at(2, 63, 17), "No Communication ");
  EXPECT_EQ(t.text_at(notice_row, notice_col, static_cast<int>(notice.size())), notice);
  EXPECT_EQ(t.colour_at(notice_row, notice_col), t.program().colours.fault_colour);
  EXPECT_TRUE(t.frames_since(unplugged).empty()) << "nothing crosses an unplugged line";
  EXPECT_GE(t.reopen_attempts(), 3) << "a retry every few seconds";
  EXPECT_LE(t.reopen_attempts(), 5);

  t.fail_line(false);
  const platform::Time replugged = t.now();
  t.run_for(4);
  EXPECT_EQ(t.text_at(notice_row, notice_col, static_cast<int>(notice.size())), std::string(notice.size(), ' '));
  EXPECT_EQ(frame_edge(t, static_cast<int>(notice.size())), edge) << "the frame's bottom edge is back";
  t.run_for(13);
  EXPECT_EQ(t.text_at(2, 7, 12), "CPX-880 V1.0");
  EXPECT_EQ(t.text_at(2, 29, 22), "UNIT A: MVX-7700 V2.10");
  EXPECT_EQ(t.text_at(2, 55, 22), "UNIT B: MVX-7700 V2.10");
  EXPECT_EQ(t.text_at(12, 49, 3), "FLT") << "unit A's lasting fault, read again";
  EXPECT_FALSE(t.frames_since(replugged).empty());
  EXPECT_EQ(t.program().serial_port->baud(), 4800u);
  EXPECT_TRUE(t.read_file("tarvok.flt").starts_with(history)) << "no history lost";

  const std::string trace = t.read_file("line.trace");
  EXPECT_NE(trace.find(" -- port /dev/ttyUSB0 lost\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find(" -- port back\n"), std::string::npos) << trace;
}

TEST(LostPort, NoticeComesBackOverAPageDrawnAnew) {
  monitor_options options = reopening_at_4800();
  simulated_monitor t(options);
  ASSERT_FALSE(t.start().has_value()) << t.errors();
  t.run_for(2);
  t.fail_line(true);
  t.run_for(1);
  const std::string notice = shell::port_lost_text(simulated_port_name);
  ASSERT_EQ(t.text_at(notice_row, notice_col, static_cast<int>(notice.size())), notice);
  t.press_function_key(1);  // the status page again, drawn from a cleared screen
  t.run_for(3);
  EXPECT_EQ(t.text_at(notice_row, notice_col, static_cast<int>(notice.size())), notice);
}

// A hung-up line must not wake the program more often than a working one does. Only the
// ends of the answer countdowns, the retries of the port and the turns that open on a
// window's half-second change wake it then (41 against 105 while polling), not every
// tick of a countdown nor every half second.
TEST(LostPort, ProgramWakesNoMoreOftenWhileThePortIsGoneThanWhilePolling) {
  simulated_monitor t(reopening_at_4800());
  ASSERT_FALSE(t.start().has_value()) << t.errors();
  t.run_for(12);
  const std::size_t before_polling = t.waits();
  t.run_for(60);
  const std::size_t polling = t.waits() - before_polling;
  t.fail_line(true);
  const std::size_t before_lost = t.waits();
  const std::uint64_t timeouts_before = t.program().link.counters.timeouts;
  const int retries_before = t.reopen_attempts();
  t.run_for(60);
  const std::size_t lost = t.waits() - before_lost;
  const std::uint64_t timeouts = t.program().link.counters.timeouts - timeouts_before;
  const int retries = t.reopen_attempts() - retries_before;
  EXPECT_LE(lost, polling) << "waits over 60 s: " << lost << " with the port gone, " << polling << " while polling";
  const std::uint64_t windows = 60 / 4;  // at 4800 baud a turn's window opens every 4 s
  EXPECT_LE(lost, timeouts + static_cast<std::uint64_t>(retries) + windows)
      << lost << " waits for " << timeouts << " time-outs and " << retries << " retries";
  EXPECT_GT(lost, 0u);
}

}  // namespace
}  // namespace tarvok::testing
