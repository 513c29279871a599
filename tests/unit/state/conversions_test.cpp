/*
 * Pins down what the small text and number helpers return, including the results they give for
 * malformed input instead of rejecting it.
 */
#include "state/conversions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvok::state {
namespace {

// Digits subtract 48 and the other characters listed 55, unchecked: "\r" (13) gives -42 and "G"
// (71) gives 16. 0xFF must count as 255, giving 200; as a signed char it would give -56.
TEST(StateConversions, HexDigitsFollowTheDigitRuleWithoutChecking) {
  struct digit_case {
    char c;
    int value;
  };
  const std::vector<digit_case> cases = {
      {'0', 0}, {'9', 9}, {'A', 10}, {'F', 15}, {'G', 16}, {'\r', -42}, {']', 38}, {'\xFF', 200}};
  for (const auto& c : cases) EXPECT_EQ(hex_digit(c.c), c.value) << static_cast<int>(c.c);
}

TEST(StateConversions, HexGroups) {
  EXPECT_EQ(hex_pair("00"), 0);
  EXPECT_EQ(hex_pair("0F"), 15);
  EXPECT_EQ(hex_pair("A5"), 165);
  EXPECT_EQ(hex_pair("FF"), 255);
  EXPECT_EQ(hex_quad("0000"), 0);
  EXPECT_EQ(hex_quad("13A8"), 0x13A8);
  EXPECT_EQ(hex_quad("FFFE"), 65534);
  EXPECT_EQ(hex_quad("FFFF"), 65535);
}

// Only the low eight bits count: 267 - 256 = 11, and -42 + 256 = 214.
TEST(StateConversions, ByteDecimal) {
  EXPECT_EQ(byte_decimal(0), "0");
  EXPECT_EQ(byte_decimal(7), "7");
  EXPECT_EQ(byte_decimal(255), "255");
  EXPECT_EQ(byte_decimal(256 + 11), "11");
  EXPECT_EQ(byte_decimal(-42), "214");
}

// Six to eight digits take the point after the fifth, two to five before the last. The other
// lengths give "0." and at most the first character, so nine digits collapse to "0.1".
TEST(StateConversions, InsertPointByLength) {
  struct point_case {
    std::string in;
    std::string out;
  };
  const std::vector<point_case> cases = {
      {"10000000", "10000.000"}, {"1234567", "12345.67"}, {"123456", "12345.6"}, {"12345", "1234.5"},
      {"1000", "100.0"},         {"175", "17.5"},         {"99", "9.9"},         {"5", "0.5"},
      {"", "0."},                {"123456789", "0.1"},
  };
  for (const auto& c : cases) EXPECT_EQ(insert_point(c.in), c.out) << c.in;
}

// The value starts after the "_" and keeps the "\r]" tail; the line stops before the "\r" or "]",
// or at the end of the text.
TEST(StateConversions, AnswerParts) {
  const std::string_view answer = ">10/BR_9600\r]";
  EXPECT_EQ(answer_value(answer), "9600\r]");
  EXPECT_EQ(answer_line(answer), "9600");
  EXPECT_EQ(answer_line(">10/BR_9600]"), "9600");  // no carriage return: stop at the end mark
  EXPECT_EQ(answer_line(">10/BR_9600"), "9600");
  EXPECT_EQ(answer_value("no underscore]"), "");
  EXPECT_EQ(answer_line("_"), "");
  EXPECT_TRUE(is_error_answer(">10/BR_?2 VALUE OUT OF RANGE\r]"));
  EXPECT_FALSE(is_error_answer(answer));
}

}  // namespace
}  // namespace tarvok::state
