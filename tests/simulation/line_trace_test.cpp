// The line trace of a running program: one line per frame and per answer, in order,
// stamped to the millisecond, with the device and the control characters made visible.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "digit_pattern.h"
#include "simulated_monitor.h"

namespace tarvok::testing {
namespace {

// A newline at the end of the text adds no empty last element, and empty text gives an empty
// vector, so the size is the number of trace lines.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The line without its time stamp, after checking the stamp's form.
std::string unstamped(const std::string& line) {
  // The stamp takes 24 characters with its closing space. The hour and the tens of minutes are
  // fixed in the pattern, so it fits runs of less than ten minutes from 12:00.
  EXPECT_TRUE(matches_digit_pattern(std::string_view(line).substr(0, 24), "2026-12-22 12:0#:##.### ")) << line;
  // A line too short for a stamp comes back whole, since substr(24) would throw on a shorter one;
  // the caller's comparison then shows it.
  return line.size() > 24 ? line.substr(24) : line;
}

// Three seconds cover the switch unit's turn and end before unit A's, so the trace holds just
// these five exchanges, ten lines.
TEST(LineTrace, OnePollCycleOfTheSwitchUnitFrameByFrame) {
  monitor_options options;
  options.trace = true;
  simulated_monitor t(options);
  ASSERT_FALSE(t.start().has_value()) << t.errors();
  t.run_for(3);
  const std::vector<std::string> lines = lines_of(t.read_file("line.trace"));
  const std::vector<std::string> expected{
      "tx switch 10 <10/ET_<CR>",
      "rx switch 10 >10/ET_- CPX-880 V1.0<CR>A - MVX-7700 V2.10<CR>B - MVX-7700 V2.10<CR>]",
      "tx switch 10 <10/PACOS_<CR>",
      "rx switch 10 >10/PACOS_0F0B0C0000<CR>]",
      "tx switch 10 <10/PACMS_<CR>",
      "rx switch 10 >10/PACMS_D0D08196<CR>]",
      "tx switch 10 <10/LM_<CR>",
      "rx switch 10 >10/LM_EN<CR>]",
      "tx switch 10 <10/PACFS_<CR>",
      "rx switch 10 >10/PACFS_<08><08><08><08><CR>]",
  };
  // Has to stop the test on a mismatch, because the loop below indexes both vectors by the same i.
  ASSERT_EQ(lines.size(), expected.size()) << t.read_file("line.trace");
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(unstamped(lines[i]), expected[i]);
  // Comparing as text gives time order because the stamps have a fixed width and run from year
  // down to millisecond.
  EXPECT_LT(lines.front(), lines.back()) << "stamps in order";
}

// Twelve seconds are one full cycle, so both units get their turn.
TEST(LineTrace, SilentDeviceAndUnitsAreNamedByTheirAddresses) {
  monitor_options options;
  options.trace = true;
  simulated_monitor t(options);
  ASSERT_FALSE(t.start().has_value()) << t.errors();
  t.control("silence B");
  t.run_for(12);
  const std::string trace = t.read_file("line.trace");
  EXPECT_NE(trace.find(" tx unit A 11 <11/PACOS_<CR>\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find(" rx unit A 11 >11/PACOS_"), std::string::npos) << trace;
  EXPECT_NE(trace.find(" tx unit B 12 <12/ET_<CR>\n"), std::string::npos) << trace;
  // The space before the newline belongs to the format: received characters would follow it, and a
  // silent unit sent none.
  EXPECT_NE(trace.find(" rx unit B 12 (no answer) \n"), std::string::npos) << trace;
}

// What came of an answer that never ended is in the trace of its time-out.
TEST(LineTrace, AnAnswerWithoutEndIsTracedWithWhatCameOfIt) {
  monitor_options options;
  options.trace = true;
  simulated_monitor t(options);
  ASSERT_FALSE(t.start().has_value()) << t.errors();
  t.control("nobracket");  // the switch unit's ET_, the first answer
  t.run_for(5);
  const std::string trace = t.read_file("line.trace");
  // The characters received stand after "(no answer)", and the closing "]" is missing from them.
  EXPECT_NE(trace.find(" rx switch 10 (no answer) >10/ET_- CPX-880 V1.0<CR>A - MVX-7700 V2.10<CR>B - MVX-7700 "
                       "V2.10<CR>\n"),
            std::string::npos)
      << trace;
}

// The run lasts about 3.5 s and ends before unit A's first polling turn at about 4 s, so the LM_
// exchange found in the trace comes from the typed line and not from polling.
TEST(LineTrace, TerminalModeLinesAndTheirAnswers) {
  monitor_options options;
  options.trace = true;
  simulated_monitor t(options);
  ASSERT_FALSE(t.start().has_value()) << t.errors();
  t.run_for(1);
  t.press_function_key(4);
  t.run_for(0.5);
  t.type("<11/LM_\r");
  t.run_for(2);
  const std::string trace = t.read_file("line.trace");
  EXPECT_NE(trace.find(" tx unit A 11 <11/LM_<CR>\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find(" rx unit A 11 >11/LM_EN<CR>]\n"), std::string::npos) << trace;
}

}  // namespace
}  // namespace tarvok::testing
