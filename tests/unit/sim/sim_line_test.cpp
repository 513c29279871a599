/*
 * Pins down the line primitives: how long a character takes, how bit 7 is set and judged, and how
 * rates and parities map to codes.
 */
#include <gtest/gtest.h>

#include "model/line.h"

namespace sim {
namespace {

// Eleven bits at 9600 baud last 1,145,833.3 ns. The fraction is cut, not rounded: 19200 gives
// 572,916.67 and yields 572,916.
TEST(SimLine, CharacterTimeIsElevenBits) {
  EXPECT_EQ(character_time(9600), Time(1'145'833));
  EXPECT_EQ(character_time(300), Time(36'666'666));
  EXPECT_EQ(character_time(19200), Time(572'916));
}

// The parity bit counts the ones in the low seven bits: '1' is 0x31 with three ones, so even
// parity sets bit 7 and gives 0xB1, while odd leaves 0x31. With none, bit 7 stays clear.
TEST(SimLine, FrameParitySetsBitSevenPerSetting) {
  struct Case {
    std::uint8_t ch;
    Parity parity;
    std::uint8_t wire;
  };
  const std::vector<Case> cases{
      {'<', Parity::even, 0x3C},  // four ones: already even
      {'<', Parity::odd, 0xBC},
      {'1', Parity::even, 0xB1},  // three ones
      {'1', Parity::odd, 0x31},
      {'\r', Parity::even, 0x8D},
      {'1', Parity::none, 0x31},
      {0x00, Parity::odd, 0x80},
  };
  for (const auto& c : cases) EXPECT_EQ(frame_parity(c.ch, c.parity), c.wire) << int(c.ch) << " " << int(c.parity);
}

// The character comes back without bit 7 even on a mismatch, so a receiver can still read the
// frame it complains about.
TEST(SimLine, ReadWireByteJudgesBitSevenBySetting) {
  struct Case {
    std::uint8_t wire;
    Parity own;
    std::uint8_t ch;
    bool mismatch;
  };
  const std::vector<Case> cases{
      {0xB1, Parity::even, '1', false}, {0x31, Parity::even, '1', true}, {0x31, Parity::odd, '1', false},
      {0xB1, Parity::odd, '1', true},   {0x31, Parity::none, '1', false}, {0xB1, Parity::none, '1', true},
  };
  for (const auto& c : cases) {
    const auto got = read_wire_byte(c.wire, c.own);
    EXPECT_EQ(got.ch, c.ch);
    EXPECT_EQ(got.parity_mismatch, c.mismatch) << std::hex << int(c.wire) << " " << int(c.own);
  }
}

TEST(SimLine, RateAndParityCodes) {
  EXPECT_EQ(rate_index(9600), 0);
  EXPECT_EQ(rate_index(300), 5);
  EXPECT_EQ(rate_index(19200), 6);
  // Unknown rates and codes give an empty optional; the codes are case-sensitive, so "ev" is
  // refused.
  EXPECT_FALSE(rate_index(38400));
  EXPECT_EQ(parse_baud("1200"), 1200u);
  EXPECT_FALSE(parse_baud("1201"));
  EXPECT_FALSE(parse_baud(""));
  EXPECT_EQ(parse_parity_code("OD"), Parity::odd);
  EXPECT_FALSE(parse_parity_code("ev"));
  EXPECT_EQ(parity_code(Parity::none), "NO");
}

}  // namespace
}  // namespace sim
