/*
 * Feeds the simulator broken, oversized and random input and checks that it goes on answering. The
 * table and restart tests pass raw bytes through send_bytes, while the random test calls receive
 * directly to choose a rate for each byte. Recovery is shown by a plain query afterwards. The last
 * test checks parse_frame alone, which decides whether a frame has a usable address and mnemonic.
 */
#include <gtest/gtest.h>

#include "unit/sim/sim_line_driver.h"

namespace sim {
namespace {

using testing::LineDriver;
using testing::single_options;

const std::string good_answer = ">1/ET_MVX-7700 V2.10\r]";

struct Noise {
  std::string name;
  std::string bytes;
  std::string answer;  // to the noise itself
};

// Noise with no usable address gets silence, while a readable frame with a bad command or value
// gets an error code. The length limit counts '<' and CR: 7 characters of "<1/UCF_", 56 digits and
// the CR make 64 and are answered, one digit more is dropped.
TEST(SimRobustness, NextGoodFrameIsAnsweredAfterAnyNoise) {
  const std::vector<Noise> cases{
      {"bytes before <", "xyz\r\r>]", ""},
      {"frame without CR", "<1/PACOS_", ""},
      {"frame without address", "</ET_\r", ""},
      {"non-numeric address", "<1a/ET_\r", ""},
      {"no slash", "<1ET_\r", ""},
      {"no underscore", "<1/ET\r", ""},
      {"nothing after slash", "<1/\r", ""},
      {"10,000-byte frame", "<1/UCF_" + std::string(10'000, '7') + "\r", ""},
      {"10,000 digits of address", "<" + std::string(10'000, '1') + "/ET_\r", ""},
      {"65 characters", "<1/UCF_" + std::string(57, '1') + "\r", ""},
      {"64 characters", "<1/UCF_" + std::string(56, '1') + "\r", ">1/UCF_?2 VALUE OUT OF RANGE\r]"},
      {"unknown mnemonic", "<1/XYZZY_\r", ">1/XYZZY_?1 UNKNOWN COMMAND\r]"},
      {"bad value", "<1/DCA_\x01\x7F\r", ">1/DCA_?2 VALUE OUT OF RANGE\r]"},
      {"huge address", "<99999999999999/ET_\r", ""},
      {"control characters", std::string("\0\x1B[2J\n\x7F", 7), ""},
  };
  for (const auto& c : cases) {
    // A new driver for each case keeps one kind of noise from hiding or causing the failure of
    // another.
    LineDriver line(single_options());
    line.send_bytes(c.bytes);
    EXPECT_EQ(line.answer_text(), c.answer) << c.name;
    EXPECT_EQ(line.ask("1/ET_"), good_answer) << c.name;
  }
}

TEST(SimRobustness, LessThanRestartsTheFrame) {
  LineDriver line(single_options());
  line.send_bytes("<1/UCF_14<1/ET_\r");
  EXPECT_EQ(line.answer_text(), good_answer);
}

// Pseudo-random bytes at every rate and setting never stop the device from answering.
TEST(SimRobustness, SurvivesRandomBytes) {
  for (bool redundant : {false, true}) {
    InstallationOptions options;
    options.redundant = redundant;
    LineDriver line(options);
    std::uint32_t seed = 12345;
    const std::vector<std::uint32_t> rates{9600, 4800, 300, 19200};
    for (int i = 0; i < 200'000; ++i) {
      // Unsigned arithmetic wraps modulo 2^32, so the fixed seed gives the same bytes on each run.
      // The byte is taken from bit 16 upwards because the low bits of such a generator repeat
      // quickly.
      seed = seed * 1103515245u + 12345u;
      const auto byte = static_cast<std::uint8_t>(seed >> 16);
      // Lean on the frame characters so that many frames get through.
      const std::uint8_t wire = (seed & 0x300) == 0 ? static_cast<std::uint8_t>("<1/_\r0"[(seed >> 24) % 6]) : byte;
      line.now += character_time(9600);
      // One byte in four draws its rate from the table, whose first entry is 9600 itself, so about
      // three in sixteen arrive at a foreign rate.
      line.installation.receive(line.now, wire, (seed & 0xC00) == 0 ? rates[(seed >> 12) % 4] : 9600u);
      if (i % 1000 == 0) line.installation.take_output(line.now);
    }
    line.collect();
    line.control("revive A");
    line.control("unlock A");
    // Random frames may have reprogrammed the address, rate or parity, so the address is read from
    // the unit and the PC adopts the line's present setting before asking.
    const std::string address = std::to_string(line.installation.unit(DeviceId::unit_a).comm.link.address);
    line.pc = line.installation.pc_line();
    if (redundant) {
      line.control("set S ASR 10");
      // The poll makes the switch look for unit A again, whatever the noise did to its record.
      line.ask("10/POLL_A");
      EXPECT_EQ(line.ask("10/ASR_"), ">10/ASR_10\r]");
    } else {
      EXPECT_EQ(line.ask(address + "/ET_"), ">" + address + "/ET_MVX-7700 V2.10\r]");
    }
  }
}

// The address is the digits before the slash, and the first underscore after it ends the mnemonic,
// so "7/A_B_C" gives A and B_C. An empty mnemonic still parses; refusing it is left to the device.
TEST(SimRobustness, ParseFrameSplitsAddressMnemonicAndValue) {
  struct Case {
    std::string text;
    bool parsed;
    int address;
    std::string mnemonic;
    std::string value;
  };
  const std::vector<Case> cases{
      {"10/ET_", true, 10, "ET", ""},
      {"7/UCF_14250.000", true, 7, "UCF", "14250.000"},
      {"7/A_B_C", true, 7, "A", "B_C"},
      {"7/_", true, 7, "", ""},
      {"007/LM_LK", true, 7, "LM", "LK"},
      {"/ET_", false, 0, "", ""},
      {"x/ET_", false, 0, "", ""},
      {"1 /ET_", false, 0, "", ""},
      {"7/ET", false, 0, "", ""},
      {"7/", false, 0, "", ""},
      {"7_/ET", false, 0, "", ""},
  };
  for (const auto& c : cases) {
    const auto frame = parse_frame({c.text, false});
    ASSERT_EQ(frame.has_value(), c.parsed) << c.text;
    // Rejected cases hold no frame, so the checks below must not dereference it.
    if (!frame) continue;
    EXPECT_EQ(frame->address, c.address) << c.text;
    EXPECT_EQ(frame->mnemonic, c.mnemonic) << c.text;
    EXPECT_EQ(frame->value, c.value) << c.text;
  }
}

}  // namespace
}  // namespace sim
