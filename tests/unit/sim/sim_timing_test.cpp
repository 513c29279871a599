/*
 * Checks when answer bytes appear. A byte is stamped at the end of its character, and the first
 * one follows the received CR by turnaround, processing and one character time.
 */
#include <gtest/gtest.h>

#include "unit/sim/sim_line_driver.h"

namespace sim {
namespace {

using namespace std::chrono_literals;
using testing::LineDriver;
using testing::single_options;

struct TimingCase {
  std::string frame;
  std::uint32_t baud;
  Time turnaround;
  Time processing;
};

// Processing depends on the command: SEL_1 costs 200 ms, while the bare SEL_ query costs nothing.
// For 10/ET_ at 9600 the first byte is due 20 + 300 + 1.146 ms after the CR.
TEST(SimTiming, AnswerStartsAfterTurnaroundAndProcessingAndIsPaced) {
  const std::vector<TimingCase> cases{
      {"11/ET_", 9600, 20ms, 0ms},   {"11/ET_", 300, 20ms, 0ms},     {"11/ET_", 19200, 5ms, 0ms},
      {"10/ET_", 9600, 20ms, 300ms}, {"10/POLL_A", 9600, 20ms, 1500ms}, {"11/SEL_1", 2400, 20ms, 200ms},
      {"11/SEL_", 9600, 20ms, 0ms},  {"10/PACOS_", 1200, 50ms, 0ms},
  };
  for (const auto& c : cases) {
    InstallationOptions options;
    options.line.baud = c.baud;
    options.turnaround = c.turnaround;
    LineDriver line(options);
    const Time end = line.send(c.frame);
    const Time ct = character_time(c.baud);
    const Time start = end + c.turnaround + c.processing;
    ASSERT_EQ(line.installation.next_output_time(), start + ct) << c.frame << " at " << c.baud;
    const auto bytes = line.collect();
    // Byte i ends i + 1 character times after the start, so drift or a gap anywhere in the answer
    // fails.
    for (std::size_t i = 0; i < bytes.size(); ++i)
      ASSERT_EQ(bytes[i].at, start + static_cast<long>(i + 1) * ct) << c.frame << " byte " << i;
  }
}

TEST(SimTiming, TakeOutputHandsOverOnlyWhatHasArrived) {
  LineDriver line(single_options());
  const Time end = line.send("1/ET_");
  const Time first = end + 20ms + character_time(9600);
  // The time limit is inclusive: one nanosecond early yields nothing, while a call exactly at the
  // second byte's stamp hands over two.
  EXPECT_TRUE(line.installation.take_output(first - 1ns).empty());
  const auto two = line.installation.take_output(first + character_time(9600));
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].byte & 0x7F, '>');
  EXPECT_EQ(line.installation.next_output_time(), first + 2 * character_time(9600));
  std::string rest;
  for (const auto& b : line.collect()) rest += static_cast<char>(b.byte & 0x7F);
  EXPECT_EQ(rest, "/ET_MVX-7700 V2.10\r]");
  // An empty optional means nothing is waiting to be sent.
  EXPECT_FALSE(line.installation.next_output_time());
}

TEST(SimTiming, TurnaroundCommandMovesTheAnswer) {
  LineDriver line(single_options());
  EXPECT_EQ(line.control("turnaround 75"), "ok: turnaround 75.000 ms");
  const Time end = line.send("1/AS_");
  EXPECT_EQ(line.installation.next_output_time(), end + 75ms + character_time(9600));
}

// The second frame ends about 110 ms after the first, inside the 300 ms of processing and before
// any answer byte. The device already counts as busy then, and the frame is dropped, not queued,
// so only one answer appears.
TEST(SimTiming, FrameDuringAnAnswerIsLost) {
  LineDriver line;
  line.send("10/ET_");  // busy for about 0.36 s
  line.now += 100ms;
  line.send("11/AS_");
  EXPECT_EQ(line.answer_text(), ">10/ET_- CPX-880 V1.0\rA - MVX-7700 V2.10\rB - MVX-7700 V2.10\r]");
  EXPECT_EQ(line.ask("11/AS_"), ">11/AS_11\r]");
}

}  // namespace
}  // namespace sim
