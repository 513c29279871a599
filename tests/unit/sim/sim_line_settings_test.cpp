/*
 * Checks what the simulated device does when the PC's rate or parity differs from its own, and
 * when its own settings are reprogrammed. A LineDriver plays the PC: its pc member holds the
 * setting used for sending and installation holds the device's side, so a test makes a mismatch by
 * changing one of the two. Wrong parity earns an error answer, a wrong rate earns silence, and a
 * programmed change waits until the answer has gone out at the old setting.
 */
#include <gtest/gtest.h>

#include "unit/sim/sim_line_driver.h"

namespace sim {
namespace {

using testing::Exchange;
using testing::expect_conversation;
using testing::LineDriver;
using testing::single_options;

InstallationOptions with_line(InstallationOptions o, LineSettings line) {
  o.line = line;
  return o;
}

struct ParityCase {
  LineSettings device;
  LineSettings pc;
  std::string frame;
  std::string answer;
};

// A mismatch needs a character whose bit 7 differs between the two settings. '1' is 0x31 with
// three ones, so an even sender puts 0xB1 on the wire, and a device set to none reads the set bit
// 7 as an error. Such a device answers with two spaces before PARITY, the others with one.
TEST(SimLineSettings, OtherParityGetsTheParityErrorAnswer) {
  const std::vector<ParityCase> cases{
      {{9600, Parity::even}, {9600, Parity::odd}, "1/PS_", ">1/PS_?6 PARITY ERROR\r]"},
      {{9600, Parity::even}, {9600, Parity::none}, "1/PS_", ">1/PS_?6 PARITY ERROR\r]"},
      {{9600, Parity::odd}, {9600, Parity::even}, "1/PS_", ">1/PS_?6 PARITY ERROR\r]"},
      {{2400, Parity::none}, {2400, Parity::even}, "1/PS_", ">1/PS_?6  PARITY ERROR\r]"},
      {{9600, Parity::none}, {9600, Parity::odd}, "1/PS_", ">1/PS_?6  PARITY ERROR\r]"},
      {{9600, Parity::odd}, {9600, Parity::odd}, "1/PS_", ">1/PS_OD\r]"},
      {{19200, Parity::none}, {19200, Parity::none}, "1/PS_", ">1/PS_NO\r]"},
      {{9600, Parity::none}, {9600, Parity::even}, "1/ET_", ">1/ET_?6  PARITY ERROR\r]"},
  };
  for (const auto& c : cases) {
    auto options = with_line(single_options(), c.device);
    options.address = 1;
    LineDriver line(options);
    line.pc = c.pc;
    // The PC reads bits 0-6 whatever bit 7 carries.
    std::string text;
    line.send(c.frame);
    for (const auto& b : line.collect()) text += static_cast<char>(b.byte & 0x7F);
    EXPECT_EQ(text, c.answer) << c.frame << " device parity " << int(c.device.parity) << " pc "
                              << int(c.pc.parity);
  }
}

TEST(SimLineSettings, AnswerIsFramedAtTheDevicesOwnSetting) {
  for (auto parity : {Parity::even, Parity::odd, Parity::none}) {
    LineDriver line(with_line(single_options(), {9600, parity}));
    // The PC's parity differs from the device's in each round, so this is the error answer, and
    // even that must carry the device's parity.
    line.pc.parity = parity == Parity::even ? Parity::odd : Parity::even;
    line.send("1/ET_");
    const auto bytes = line.collect();
    // An empty answer would let the loop below pass without checking a single byte.
    ASSERT_FALSE(bytes.empty());
    for (const auto& b : bytes)
      EXPECT_EQ(b.byte, frame_parity(static_cast<std::uint8_t>(b.byte & 0x7F), parity)) << int(parity);
  }
}

TEST(SimLineSettings, OtherRateIsSilence) {
  for (std::uint32_t rate : {300u, 4800u, 19200u}) {
    LineDriver line(single_options());
    line.pc.baud = rate;
    EXPECT_EQ(line.ask("1/ET_"), "") << rate;
    // Back at the device's rate, the very next frame must work, so the unreadable one has left
    // nothing behind.
    line.pc.baud = 9600;
    EXPECT_EQ(line.ask("1/ET_"), ">1/ET_MVX-7700 V2.10\r]") << "after " << rate;
  }
}

TEST(SimLineSettings, CharacterAtAnotherRateSpoilsTheFrame) {
  LineDriver line(single_options());
  line.send_bytes("<1/E");
  // Without this 'x' the two halves would join into a good ET query; one character at a foreign
  // rate is enough to drop the frame.
  line.installation.receive(line.now += character_time(4800), 'x', 4800);
  line.send_bytes("T_\r");
  EXPECT_EQ(line.answer_text(), "");
}

TEST(SimLineSettings, SwitchJudgesTheParityForItsUnits) {
  LineDriver line;
  line.pc.parity = Parity::odd;
  expect_conversation(line, {
      {"11/ET_", ">11/ET_?6 PARITY ERROR\r]"},
      {"10/ET_", ">10/ET_?6 PARITY ERROR\r]"},
      {"13/ET_", ""},
  });
  line.control("silence A");
  EXPECT_EQ(line.ask("11/ET_"), ">11/ET_?6 PARITY ERROR\r]") << "the switch's UART answers, not the unit";
}

TEST(SimLineSettings, RateChangeTakesEffectAfterTheAnswer) {
  LineDriver line(single_options());
  const Time cr_end = line.send("1/BR_4800");
  // The command has been received but its answer is still pending, so the old rate must hold.
  EXPECT_EQ(line.installation.pc_line().baud, 9600u);
  const auto bytes = line.collect();
  ASSERT_EQ(bytes.size(), std::string(">1/BR_4800\r]").size());
  // Stamps mark the end of a character, so the 12 bytes span 11 character times, still at 9600.
  EXPECT_EQ(bytes.back().at - bytes.front().at, (bytes.size() - 1) * character_time(9600));
  EXPECT_EQ(bytes.front().at, cr_end + std::chrono::milliseconds(20) + character_time(9600));
  EXPECT_EQ(line.installation.pc_line().baud, 4800u);
  EXPECT_EQ(line.ask("1/BR_"), "");
  line.pc.baud = 4800;
  EXPECT_EQ(line.ask("1/BR_"), ">1/BR_4800\r]");
}

TEST(SimLineSettings, ParityAndAddressChangesTakeEffectAfterTheAnswer) {
  LineDriver line;
  line.send("10/PS_NO");
  EXPECT_EQ(line.installation.pc_line().parity, Parity::even);
  const auto bytes = line.collect();
  for (const auto& b : bytes) EXPECT_EQ(b.byte, frame_parity(b.byte & 0x7F, Parity::even));
  EXPECT_EQ(line.installation.pc_line().parity, Parity::none);
  // The PC still sends even parity, so the switch, now at none, sees a mismatch.
  EXPECT_EQ(line.ask("10/PS_"), ">10/PS_?6  PARITY ERROR\r]");
  line.pc.parity = Parity::none;
  expect_conversation(line, {
      {"10/ASR_50", ">10/ASR_50\r]"},
      {"10/ASR_", ""},
      {"50/ASR_", ">50/ASR_50\r]"},
  });
}

// The answer to AS_7 is not collected before the second frame, so the new address must take effect
// by the passing of time and not by output being taken.
TEST(SimLineSettings, SettingsApplyOnTheNextFrameEvenWithoutTakingOutput) {
  LineDriver line(single_options());
  line.send("1/AS_7");
  line.now += std::chrono::seconds(1);
  line.send("7/AS_");
  EXPECT_EQ(line.answer_text(), ">1/AS_7\r]>7/AS_7\r]");
}

}  // namespace
}  // namespace sim
