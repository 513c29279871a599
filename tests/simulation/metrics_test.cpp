// The metrics file as a monitoring system reads it, written by the whole
// program on the device model.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "operator_keys.h"
#include "simulated_monitor.h"

namespace tarvok::testing {
namespace {

// Each test runs the simulated program, lets virtual time pass and then reads the metrics file
// back as plain text. The fixture's start builds a fresh simulated_monitor, points its metrics
// settings at a file in the monitor's own folder and only then starts the program. Tests change
// the world through control, key presses or a failing line, advance it with run_for, and look up
// single series. The name helpers build a series exactly as it stands in the file; sample and
// state_of search for that text, so label order matters. Some tests also hand the file to
// promtool, which must be installed.
struct promtool_result {
  // Stays -1 when the pipe cannot be opened or the command does not exit normally, so comparing
  // with 0 fails in those cases too.
  int status = -1;
  std::string output;
};

// `promtool check metrics` on a file: exit status and everything it printed.
promtool_result check_with_promtool(const std::filesystem::path& file) {
  promtool_result result;
  // popen reads only standard output, so 2>&1 is what brings promtool's complaints into the
  // result. The quotes keep a path with spaces in one piece.
  const std::string command = "promtool check metrics < '" + file.string() + "' 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[512];
  // The buffer has no terminating zero, so exactly n bytes are appended. Reading goes on until
  // fread returns 0, before the pipe is closed.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
  const int status = ::pclose(pipe);
  // pclose returns a wait status, not the exit code: the code must be taken out with WEXITSTATUS,
  // which is meaningful only after a normal exit.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// The value of the sample that starts with `series` ("name{labels}"), if the text has it.
std::optional<std::string> sample(const std::string& text, const std::string& series) {
  // The newline in front and the space behind force a match on a whole series at the start of a
  // line, so a longer name or a mention in a HELP line is not taken for it.
  const std::size_t line = text.find("\n" + series + " ");  // the file starts with a HELP line
  if (line == std::string::npos) return std::nullopt;
  // Skips the newline, the series and the space. With the newline at 100 and the 30 characters of
  // tarvok_up{installation="gs-1"}, the value begins at 100 + 1 + 30 + 1 = 132.
  const std::size_t value = line + 1 + series.size() + 1;
  return text.substr(value, text.find('\n', value) - value);
}

// `more` has to bring its own leading comma, as in ,converter="up", and lands behind the device
// label. The installation is the one start() puts into the settings.
std::string device_series(const std::string& name, const std::string& device, const std::string& more = "") {
  return name + R"({installation="gs-1",device=")" + device + "\"" + more + "}";
}

// The state a state set is in: the one series at 1 among those of `series` (its
// labels but `state`); "none" when it has no series, "ambiguous" unless exactly one is 1.
std::string state_of(const std::string& text, const std::string& series) {
  // Drops the closing brace and opens a state label in its place: {...,device="unit_a"} becomes
  // {...,device="unit_a",state=" and the state's name follows. This works only while state is the
  // last label.
  const std::string start = series.substr(0, series.size() - 1) + R"(,state=")";
  std::vector<std::string> at_one;
  std::size_t seen = 0;
  for (std::size_t at = text.find("\n" + start); at != std::string::npos; at = text.find("\n" + start, at + 1)) {
    ++seen;
    const std::size_t name = at + 1 + start.size();
    const std::size_t end = text.find("\"} ", name);
    // end + 3 steps over the quote, the brace and the space. Including the newline in the
    // comparison keeps a value such as 10 from passing as 1.
    if (text.compare(end + 3, 2, "1\n") == 0) at_one.push_back(text.substr(name, end - name));
  }
  if (seen == 0) return "none";
  return at_one.size() == 1 ? at_one.front() : "ambiguous";
}

// Leaves the state label out, because state_of adds it; the result is meant for state_of, not for
// sample.
std::string fault_item(const std::string& device, const std::string& item) {
  return device_series("tarvok_fault_state", device, R"(,item=")" + item + "\"");
}

std::string program_series(const std::string& name) { return name + R"({installation="gs-1"})"; }

class Metrics : public ::testing::Test {
 protected:
  // `file` is relative to the monitor's folder. A test may call start again for its next case: the
  // old monitor is then replaced, and nothing carries over from it but the fixture itself. The
  // function returns void because ASSERT_FALSE requires it.
  void start(monitor_options options = {}, std::filesystem::path file = {}) {
    t = std::make_unique<simulated_monitor>(options);
    metrics_file = file.empty() ? t->folder() / "tarvok.prom" : t->folder() / file;
    t->program().metrics.settings = metrics::metrics_settings{metrics_file, "gs-1"};
    ASSERT_FALSE(t->start().has_value()) << t->errors();
  }
  // A file that is missing or cannot be opened gives an empty text, not a failure; next_file and
  // the reader thread depend on that.
  std::string metrics() const {
    std::ifstream in(metrics_file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Runs until the file changes, for at most one cycle and a little; the new text.
  std::string next_file() {
    const std::string before = metrics();
    // 140 steps of 0.1 s are 14 s, a little more than the 12 s cycle of a redundant system. If
    // nothing changes, the old text is returned and the caller's expectations have to notice.
    for (int step = 0; step < 140 && metrics() == before; ++step) t->run_for(0.1);
    return metrics();
  }
  std::string row_25() const { return t->text_at(25, 1, 80); }

  std::unique_ptr<simulated_monitor> t;
  // Set by start. FileIsNeverSeenHalfWritten also reads it from a second thread, so it must not
  // change while that thread runs.
  std::filesystem::path metrics_file;
};

TEST_F(Metrics, FirstCycleFileHoldsTheInstallationAndPassesPromtool) {
  struct configuration_case {
    const char* name;
    monitor_options options;
    std::vector<std::string> devices;
    // Pieces of text that must not occur anywhere in the file, whatever the series.
    std::vector<std::string> absent;
  };
  const std::vector<configuration_case> cases{
      {"redundant", {}, {"switch", "unit_a", "unit_b"}, {}},
      {"single", single_system(), {"unit_a"}, {R"(device="switch")", R"(device="unit_b")"}},
  };
  for (const configuration_case& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.options);
    t->control("fault A LNA on");
    t->control("na A DCT on");
    // Just past the end of the first redundant cycle at 12 s. A single system's cycle takes about
    // 4.5 s, so it has completed more than one by then.
    t->run_for(12.5);
    const std::string text = metrics();
    for (const std::string& device : c.devices) {
      EXPECT_EQ(sample(text, device_series("tarvok_device_up", device)), "1") << device;
    }
    for (const std::string& part : c.absent) EXPECT_EQ(text.find(part), std::string::npos) << part;
    EXPECT_EQ(sample(text, program_series("tarvok_up")), "1");
    EXPECT_EQ(sample(text, R"(tarvok_build_info{installation="gs-1",version=")" TARVOK_VERSION "\"}"), "1");
    EXPECT_EQ(sample(text, program_series("tarvok_port_up")), "1");
    EXPECT_EQ(sample(text, program_series("tarvok_polling")), "1");
    // Values are compared as text, so this also fixes the format: all digits, with no exponent and
    // no decimals.
    EXPECT_EQ(sample(text, device_series("tarvok_frequency_hertz", "unit_a", R"(,converter="up")")), "14250000000");
    EXPECT_EQ(sample(text, device_series("tarvok_temperature_celsius", "unit_a", R"(,converter="up")")), "38");
    EXPECT_EQ(state_of(text, device_series("tarvok_rf_state", "unit_a")), "on");
    EXPECT_EQ(state_of(text, fault_item("unit_a", "LNA")), "fault");
    EXPECT_EQ(state_of(text, fault_item("unit_a", "HPA")), "ok");
    EXPECT_EQ(state_of(text, device_series("tarvok_preselect_selected", "unit_a")), "1");
    // The fault stays on, yet it counts once, even in the single system where several cycles have
    // read it.
    EXPECT_EQ(sample(text, R"(tarvok_faults_logged_total{installation="gs-1"})"), "1");
    if (c.options.redundant) {
      EXPECT_EQ(sample(text, device_series("tarvok_supply_volts", "switch", R"(,supply="XVA")")), "14.3");
      EXPECT_EQ(state_of(text, device_series("tarvok_switch_position", "switch", R"(,path="uplink")")), "unit_a");
      EXPECT_EQ(state_of(text, device_series("tarvok_switch_mode", "switch", R"(,path="uplink")")), "automatic");
    }
    // Unit A last answered within the cycle that just ended, on the virtual clock's calendar.
    const auto last = sample(text, device_series("tarvok_device_last_answer_timestamp_seconds", "unit_a"));
    ASSERT_TRUE(last.has_value());
    // Unix time now minus the virtual time elapsed since the main loop began gives the loop's
    // start on the calendar.
    const double main_loop_start_unix =
        std::chrono::duration<double>(t->program().platform.clock.unix_time() - (t->now() - t->main_loop_start()))
            .count();
    // In a redundant system unit A's turn opens 4 s into the cycle; in a single system the second
    // cycle has already asked it again after 4 s. The upper bound is the moment the run stopped.
    EXPECT_GT(std::stod(*last), main_loop_start_unix + 4);
    EXPECT_LT(std::stod(*last), main_loop_start_unix + 12.5);

    const promtool_result checked = check_with_promtool(metrics_file);
    EXPECT_EQ(checked.status, 0) << checked.output;
    // Anything promtool prints fails the test, even when it exits with 0.
    EXPECT_EQ(checked.output, "");
  }
}

TEST_F(Metrics, FaultSwitchedOnShowsInTheNextFile) {
  start();
  t->run_for(12.5);
  EXPECT_EQ(state_of(metrics(), fault_item("unit_a", "HPA")), "ok");
  t->control("fault A HPA on");
  // Switched on at 12.5 s, the fault is read in unit A's turn from about 16 s and reaches the file
  // when the cycle ends near 24 s, inside next_file's 14 s limit.
  std::string text = next_file();
  EXPECT_EQ(state_of(text, fault_item("unit_a", "HPA")), "fault");
  EXPECT_EQ(state_of(text, fault_item("unit_b", "HPA")), "ok");
  EXPECT_EQ(sample(text, R"(tarvok_faults_logged_total{installation="gs-1"})"), "1");

  t->control("fault A HPA off");
  EXPECT_EQ(state_of(next_file(), fault_item("unit_a", "HPA")), "cleared");  // latched until F6
  t->press_function_key(6);
  // Long enough for the PACFS_ sweep that F6 starts, which asks the switch unit, then unit B, then
  // unit A.
  t->run_for(0.5);
  EXPECT_EQ(state_of(next_file(), fault_item("unit_a", "HPA")), "ok");
}

TEST_F(Metrics, SilentUnitsAnswerGaugeDropsAtItsTimeout) {
  start();
  t->run_for(12.5);
  const std::string up_b = device_series("tarvok_device_up", "unit_b");
  // Kept from before the silence, to show later that the timestamp stands still at the last real
  // answer.
  const auto last_b = sample(metrics(), device_series("tarvok_device_last_answer_timestamp_seconds", "unit_b"));
  t->control("silence B");
  // Unit B's turn opens near 20 s and its query times out after 36 ticks at 18.2065 per second,
  // about 2 s later, so the mark comes before the cycle ends at 24 s. Steps of 0.02 s stop the
  // loop right behind it, and the 30 s limit ends the loop if the mark never comes.
  while (!t->program().devices.units[2].no_comm && t->now() < t->main_loop_start() + std::chrono::seconds(30)) {
    EXPECT_EQ(sample(metrics(), up_b), "1");
    t->run_for(0.02);
  }
  ASSERT_TRUE(t->program().devices.units[2].no_comm);
  // Written in the pass that marked the unit, not at the end of the cycle.
  const std::string text = metrics();
  EXPECT_EQ(sample(text, up_b), "0");
  EXPECT_EQ(sample(text, device_series("tarvok_device_up", "unit_a")), "1");
  EXPECT_EQ(sample(text, device_series("tarvok_device_last_answer_timestamp_seconds", "unit_b")), last_b);
  EXPECT_EQ(state_of(text, fault_item("unit_b", "HPA")), "none");  // no stale values of a silent unit
  EXPECT_EQ(sample(text, R"(tarvok_timeouts_total{installation="gs-1"})"), "1");
}

TEST_F(Metrics, NotAvailableValuesAreLeftOut) {
  start();
  for (const char* item : {"UCF", "UCA", "UCT", "HPA"}) t->control(std::string("na A ") + item + " on");
  t->run_for(12.5);
  const std::string text = metrics();
  for (const char* name : {"tarvok_frequency_hertz", "tarvok_attenuation_decibels", "tarvok_temperature_celsius"}) {
    SCOPED_TRACE(name);
    // nullopt means the whole line is absent, not that it holds a zero. The two checks below show
    // that the other converter and the other unit keep theirs.
    EXPECT_EQ(sample(text, device_series(name, "unit_a", R"(,converter="up")")), std::nullopt);
    EXPECT_TRUE(sample(text, device_series(name, "unit_a", R"(,converter="down")")).has_value());
    EXPECT_TRUE(sample(text, device_series(name, "unit_b", R"(,converter="up")")).has_value());
  }
  EXPECT_EQ(state_of(text, fault_item("unit_a", "HPA")), "not_available");  // a fault item's state, not a value
}

// A reader in another thread, as node_exporter is: every read finds a whole file.
TEST_F(Metrics, FileIsNeverSeenHalfWritten) {
  start(single_system());
  std::atomic<bool> done{false};
  // whole and broken are not atomic: only the reader touches them until join, and the test looks
  // at them afterwards.
  int whole = 0;
  std::string broken;
  std::thread reader([&] {
    while (!done) {
      const std::string text = metrics();
      // An empty read is accepted only until the first whole file; after that it counts as broken.
      if (text.empty() && whole == 0) continue;  // not written yet
      // Checks the beginning, the end and a counter series, so a file cut off at either side is
      // caught. The last sample must be 0, which holds because this run injects no faults or
      // silences.
      if (text.starts_with("# HELP tarvok_up ") && text.ends_with(" 0\n") &&
          text.find("\ntarvok_timeouts_total{") != std::string::npos) {
        ++whole;
      } else if (broken.empty()) {
        broken = text.empty() ? "(empty)" : text;
      }
    }
  });
  // 4800 s of virtual time, about a thousand single-system cycles of 4.5 s.
  t->run_for(12 * 400);
  done = true;
  // The thread must be joined before its results are read and before it goes out of scope;
  // destroying a joinable std::thread terminates the process.
  reader.join();
  EXPECT_GT(whole, 0);
  EXPECT_EQ(broken, "");
}

TEST_F(Metrics, MissingFolderIsSaidOnceAndTheNextCycleTriesAgain) {
  start({}, "missing/tarvok.prom");
  t->run_for(12.5);
  const std::string message = "Metrics file not written: No such file or directory";
  EXPECT_EQ(t->text_at(25, 2, static_cast<int>(message.size())), message);
  EXPECT_EQ(t->colour_at(25, 2), t->program().colours.fault_colour);
  // Column 10 lies inside the message, so its stamp shows whether the message has been drawn
  // again.
  const std::uint64_t written = t->screen().cell_stamp(25, 10);
  const std::size_t frames = t->frames().size();
  t->run_for(24);
  EXPECT_EQ(t->screen().cell_stamp(25, 10), written);  // not written again while it stands
  // Two cycles pass in 24 s, and a later redundant cycle sends three frames to each of three
  // devices, so about 18 are expected.
  EXPECT_GT(t->frames().size(), frames + 10);          // polling goes on

  t->press_function_key(1);  // the status page is drawn afresh, the standing message with it
  t->run_for(0.5);
  EXPECT_EQ(t->text_at(25, 2, static_cast<int>(message.size())), message);
  t->run_for(12);
  EXPECT_EQ(t->text_at(25, 2, static_cast<int>(message.size())), message);

  std::filesystem::create_directory(t->folder() / "missing");
  t->run_for(12);
  EXPECT_EQ(sample(metrics(), device_series("tarvok_device_up", "switch")), "1");
  EXPECT_EQ(t->text_at(25, 2, static_cast<int>(message.size())), std::string(message.size(), ' '));
  EXPECT_TRUE(t->screen().cell_has_pixels(25, 10));  // the frame's bottom line is back
  EXPECT_FALSE(std::filesystem::exists(metrics_file.string() + ".tmp"));
}

TEST_F(Metrics, FullDiskIsSaidAndTheFileWrittenWhenSpaceReturns) {
  start();
  t->run_for(12.5);
  const std::filesystem::path file = metrics_file;
  // Only the metrics file fails; other paths still go to the real function. The path is captured
  // by value, so the hook does not depend on the fixture's member.
  t->program().platform.replace_file = [file](const std::filesystem::path& path, std::string_view text) {
    if (path == file) return std::optional(platform::file_error{platform::file_error::step::write, ENOSPC});
    return platform::replace_file(path, text);
  };
  t->control("fault A HPA on");
  t->run_for(12);
  const std::string message = "Metrics file not written: No space left on device";
  EXPECT_EQ(t->text_at(25, 2, static_cast<int>(message.size())), message);
  EXPECT_EQ(state_of(metrics(), fault_item("unit_a", "HPA")), "ok");  // the last whole file stays
  EXPECT_EQ(t->text_at(12, 49, 3), "FLT");                          // monitoring goes on

  t->program().platform.replace_file = platform::replace_file;
  t->run_for(12);
  EXPECT_EQ(state_of(metrics(), fault_item("unit_a", "HPA")), "fault");
  EXPECT_EQ(t->text_at(25, 2, static_cast<int>(message.size())), std::string(message.size(), ' '));
}


// The port as the real program has it: reopened when lost.
TEST_F(Metrics, LostPortIsSaidApartFromSilentDevicesAndBackWhenReopened) {
  monitor_options options;
  options.reopening_port = true;
  start(options);
  t->run_for(12.5);
  ASSERT_EQ(sample(metrics(), program_series("tarvok_port_up")), "1");

  t->fail_line(true);
  t->run_for(1);
  // At 13.5 s the cycle is far from its end, so the lost port must have caused a write of its own.
  EXPECT_EQ(sample(metrics(), program_series("tarvok_port_up")), "0");
  // Brings the run to 27.5 s, time enough for all three devices' turns to come round without an
  // answer.
  t->run_for(14);
  const std::string lost = metrics();
  EXPECT_EQ(sample(lost, program_series("tarvok_port_up")), "0");
  for (const char* device : {"switch", "unit_a", "unit_b"}) {
    EXPECT_EQ(sample(lost, device_series("tarvok_device_up", device)), "0") << device;
  }
  const promtool_result checked = check_with_promtool(metrics_file);
  EXPECT_EQ(checked.status, 0) << checked.output;
  EXPECT_EQ(checked.output, "");

  t->fail_line(false);
  t->run_for(4);
  EXPECT_EQ(sample(metrics(), program_series("tarvok_port_up")), "1");
  t->run_for(24);  // answers again, and the next cycle ends
  EXPECT_EQ(sample(metrics(), device_series("tarvok_device_up", "unit_a")), "1");
}

// Written when polling stops or starts again, not at the end of a cycle that
// a page polling nothing never reaches. Behind the fault log the status
// rotation goes on: it stays 1 there.
TEST_F(Metrics, PollingIsZeroAtOnceWhilePollsArePausedAndOneWhenTheyResume) {
  struct pause_case {
    const char* name;
    std::function<void()> pause;
    std::function<void()> resume;
    const char* polling_meanwhile;
  };
  // The lambdas capture the fixture, not a monitor: t is looked up when they are called, so they
  // act on the one that this round's start() has made.
  const std::vector<pause_case> cases{
      {"terminal mode", [&] { t->press_function_key(4); }, [&] { t->press_function_key(1); }, "0"},
      {"fault log page", [&] { t->press_function_key(5); }, [&] { t->press_function_key(1); }, "1"},
      {"a field being typed",
       [&] {
         t->press(keys::tab);  // unit A's up-converter frequency
         t->type("1");
       },
       [&] { t->press(keys::esc); }, "0"},
  };
  for (const pause_case& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    t->run_for(12.5);
    ASSERT_EQ(sample(metrics(), program_series("tarvok_polling")), "1");
    c.pause();
    // Only 0.3 s after the pause and well before the cycle ends at 24 s, so the value cannot come
    // from an end-of-cycle write.
    t->run_for(0.3);
    const std::string paused = metrics();
    EXPECT_EQ(sample(paused, program_series("tarvok_polling")), c.polling_meanwhile);
    EXPECT_EQ(sample(paused, program_series("tarvok_port_up")), "1");
    EXPECT_EQ(sample(paused, device_series("tarvok_device_up", "unit_a")), "1");
    c.resume();
    t->run_for(0.3);
    EXPECT_EQ(sample(metrics(), program_series("tarvok_polling")), "1");
  }
}

TEST_F(Metrics, CleanExitLeavesAFileThatSaysTheProgramStopped) {
  start();
  t->run_for(12.5);
  ASSERT_EQ(sample(metrics(), program_series("tarvok_up")), "1");
  EXPECT_EQ(t->stop(), 0);
  const std::string text = metrics();
  EXPECT_EQ(sample(text, program_series("tarvok_up")), "0");
  EXPECT_EQ(sample(text, R"(tarvok_build_info{installation="gs-1",version=")" TARVOK_VERSION "\"}"), "1");
  // These pieces cover whole groups: device= rules out every series with a device label, and
  // _total the counters.
  for (const char* gone : {"device=", "tarvok_port_up", "tarvok_polling", "_total"}) {
    EXPECT_EQ(text.find(gone), std::string::npos) << gone << " in:\n" << text;
  }
  const promtool_result checked = check_with_promtool(metrics_file);
  EXPECT_EQ(checked.status, 0) << checked.output;
  EXPECT_EQ(checked.output, "");
  EXPECT_EQ(t->errors(), "");
}

TEST_F(Metrics, FailedWriteAtExitIsSaidOnTheErrorStreamAndTheExitStaysClean) {
  start({}, "missing/tarvok.prom");
  // Shorter than the first cycle, so the program is stopped before any end-of-cycle write.
  t->run_for(1);
  EXPECT_EQ(t->stop(), 0);
  // The whole error stream is compared, so the message must appear exactly once and with nothing
  // beside it.
  EXPECT_EQ(t->errors(), "<4>tarvok: " + (t->folder() / "missing" / "tarvok.prom").string() +
                             ": Metrics file not written: No such file or directory\n");
}

}  // namespace
}  // namespace tarvok::testing
