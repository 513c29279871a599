// What a search reads from an answer: the device's parity from a probe's
// answer, the unit's settings from the switch unit's report.
#include <gtest/gtest.h>

#include "search/answer_parity.h"
#include "search/unit_report.h"

namespace tarvok::search {
namespace {

TEST(SearchAnswerParity, TheParityErrorTellsOddFromNone) {
  const struct {
    const char* answer;
    int parity;
  } cases[] = {
      {">3/PS_EV\r]", 0},                  // heard at even parity: no error
      {">3/PS_?6 PARITY ERROR\r]", 1},     // a device at odd parity
      {">3/PS_?6  PARITY ERROR\r]", 2},    // a device without parity: two blanks
      {">3/PS_?6\r]", 1},                  // '?' without a blank: odd
      {">3/PS_?6 ", 1},                    // nothing after the blank
  };
  for (const auto& c : cases) EXPECT_EQ(parity_of_answer(c.answer), c.parity) << c.answer;
}

TEST(SearchUnitReport, ThreePiecesAfterTheirEqualsSigns) {
  const unit_report full = read_unit_report(">10/POLL_Address = 21\rRate = 4800\rPar = OD\r]");
  EXPECT_EQ(full.address, "21");
  EXPECT_EQ(full.rate, "4800");
  EXPECT_EQ(full.parity, "OD");

  const unit_report no_parity = read_unit_report(">10/POLL_Address = 7\rRate = 300\r]");
  EXPECT_EQ(no_parity.address, "7");
  EXPECT_EQ(no_parity.rate, "300");
  EXPECT_FALSE(no_parity.parity.has_value());

  const unit_report no_carriage_return = read_unit_report(">10/POLL_Address = 7]");
  EXPECT_EQ(no_carriage_return.address, "7");
  EXPECT_FALSE(no_carriage_return.rate.has_value());

  const unit_report nothing = read_unit_report(">10/POLL_A]");
  EXPECT_FALSE(nothing.address || nothing.rate || nothing.parity);
}

}  // namespace
}  // namespace tarvok::search
