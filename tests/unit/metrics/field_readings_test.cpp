#include "metrics/field_readings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tarvok::metrics {
namespace {

TEST(MetricsFieldReadings, DecimalTextsAsTheDecodersWriteThem) {
  const std::vector<std::pair<std::string, std::optional<double>>> cases{
      {"14.3", 14.3},      {"5.0", 5.0},      {" 0.5 ", 0.5},    {"38", 38.0},       {"-5", -5.0},
      {"14250.000", 14250.0}, {"N/A", std::nullopt}, {"N/A    ", std::nullopt}, {"XX.X", std::nullopt},
      {"+XX", std::nullopt}, {"XXXXX.XXX", std::nullopt}, {"", std::nullopt},   {"   ", std::nullopt},
      {"1e3", std::nullopt}, {"nan", std::nullopt}, {"12.5V", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE("\"" + text + "\"");
    EXPECT_EQ(decimal_reading(text), expected);
  }
}

TEST(MetricsFieldReadings, ChoiceTextsAsCodes) {
  struct choice_case {
    std::optional<int> (*code_of)(std::string_view);
    std::string text;
    std::optional<int> expected;
  };
  const std::vector<choice_case> cases{
      {fault_state_code, "OK ", 0},          {fault_state_code, "FLT", 1},
      {fault_state_code, "OK*", 2},          {fault_state_code, "N/A", 3},
      {fault_state_code, "XXX", std::nullopt}, {switch_position_code, "A  ", 1},
      {switch_position_code, "B", 2},        {switch_position_code, "N/A", std::nullopt},
      {switch_position_code, "X  ", std::nullopt}, {switch_mode_code, "AUTO", 1},
      {switch_mode_code, "MAN ", 0},         {switch_mode_code, "XXXX", std::nullopt},
      {rf_state_code, "OFF", 0},             {rf_state_code, "WRM", 1},
      {rf_state_code, "ON", 2},              {rf_state_code, "N/A", std::nullopt},
      {preselect_code, "NONE", 0},           {preselect_code, "3", 3},
      {preselect_code, "XXXX", std::nullopt},
  };
  for (const choice_case& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_EQ(c.code_of(c.text), c.expected);
  }
}

TEST(MetricsFieldReadings, LabelsAsNames) {
  EXPECT_EQ(label_name("XVA = "), "XVA");
  EXPECT_EQ(label_name(" 5V = "), "5V");
  EXPECT_EQ(label_name(" UL = "), "UL");
}

}  // namespace
}  // namespace tarvok::metrics
