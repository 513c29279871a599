/*
 * Checks that leading_decimal skips blanks and tabs, takes one sign and the digits right after it,
 * gives 0 without digits, and holds values too large at the limits of int.
 */
#include "setup/leading_decimal.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tarvok::setup {
namespace {

TEST(LeadingDecimal, ReadsLikeAtoi) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"42", 42},   {"  42", 42}, {"-5", -5},  {"+7", 7},   {"12abc", 12},
      {"abc", 0},   {"", 0},      {"\t9", 9},  {"- 5", 0},  {"99999999999", 2147483647},
      {"-99999999999", -2147483647 - 1}};
  for (const auto& [text, value] : cases) EXPECT_EQ(leading_decimal(text), value) << '"' << text << '"';
}

}  // namespace
}  // namespace tarvok::setup
