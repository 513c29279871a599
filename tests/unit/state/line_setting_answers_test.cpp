// The rate and parity that terminal mode's port follows.
#include "state/line_setting_answers.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvok::state {
namespace {

// user_br is a setting index that does not follow the order of speed. Rows with nullopt leave rate
// at 0, which is not compared.
struct baud_case {
  const char* answer;
  std::optional<int> user_br;
  std::uint32_t rate;
};

// The leading characters decide: "19200" gives index 6, while "1X" still counts as 1200. The
// opening ">" may be absent, but an ET answer, an error or an empty value gives no setting.
TEST(LineSettingAnswers, BaudRateByTheValuesFirstCharacters) {
  const std::vector<baud_case> cases{
      {">10/BR_19200\r]", 6, 19200}, {">10/BR_1200\r]", 3, 1200}, {">10/BR_1X\r]", 3, 1200},
      {">10/BR_2400\r]", 2, 2400},   {">10/BR_300\r]", 5, 300},   {">10/BR_4800\r]", 1, 4800},
      {">10/BR_600\r]", 4, 600},     {">10/BR_9600\r]", 0, 9600}, {"10/BR_19200\r]", 6, 19200},
      {">10/BR_?2 VALUE OUT OF RANGE\r]", std::nullopt, 0},       {">10/BR_\r]", std::nullopt, 0},
      {">10/BR_", std::nullopt, 0},  {">10/ET_19200\r]", std::nullopt, 0},
  };
  for (const baud_case& c : cases) {
    SCOPED_TRACE(c.answer);
    const auto setting = baud_of_answer(c.answer);
    // Compared first and with ASSERT, so that neither optional is read below while empty.
    ASSERT_EQ(setting.has_value(), c.user_br.has_value());
    if (!setting) continue;
    EXPECT_EQ(setting->user_br, *c.user_br);
    EXPECT_EQ(setting->rate, c.rate);
  }
}

// Parity is 0 for EV, 1 for OD and 2 for NO. In a sent line the fourth character after the first
// "/" is enough, so "PS_O" already gives 1.
TEST(LineSettingAnswers, ParityFromAnswersAndFromSentLines) {
  EXPECT_EQ(parity_of_answer(">10/PS_EV\r]"), 0);
  EXPECT_EQ(parity_of_answer(">10/PS_OD\r]"), 1);
  EXPECT_EQ(parity_of_answer(">10/PS_NO\r]"), 2);
  EXPECT_EQ(parity_of_answer(">10/PS_?3 UNIT LOCKED\r]"), std::nullopt);
  EXPECT_EQ(parity_of_answer(">10/BR_EV\r]"), std::nullopt);

  EXPECT_EQ(parity_of_sent_line("<10/PS_O\r"), 1);
  EXPECT_EQ(parity_of_sent_line("<10/PS_NO\r"), 2);
  EXPECT_EQ(parity_of_sent_line("<10/PS_EV\r"), 0);
  EXPECT_EQ(parity_of_sent_line("<10/PS_X\r"), std::nullopt);
  EXPECT_EQ(parity_of_sent_line("<10/PS_"), std::nullopt);     // nothing in the fourth place
  EXPECT_EQ(parity_of_sent_line("<10/ET_/PS_O\r"), std::nullopt);  // only after the first "/"
  EXPECT_EQ(parity_of_sent_line("PS_O\r"), std::nullopt);
}

}  // namespace
}  // namespace tarvok::state
