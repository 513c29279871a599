/*
 * Checks how field texts are read as numbers and as named states, and which labels the fields
 * carry. Numbers go through view::number_of, which also scales by the quantity asked for; choices
 * go through state_shown, which looks a text up in a table of states. In both, a text that tells
 * nothing usable gives no value instead of a default.
 */
#include "metrics/field_readings.h"

#include <gtest/gtest.h>

#include <cmath>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "state/field_tables.h"
#include "view/view_building.h"

namespace tarvok::metrics {
namespace {

// Blanks around a number are ignored, but the rest must be a plain decimal: 1e3, nan and 12.5V are
// refused, though common number parsers would take all or part of them.
TEST(FieldReadings, DecimalTextsAsTheDecodersWriteThem) {
  const std::vector<std::pair<std::string, std::optional<double>>> cases{
      {"14.3", 14.3},      {"5.0", 5.0},      {" 0.5 ", 0.5},    {"38", 38.0},       {"-5", -5.0},
      {"14250.000", 14250.0}, {"N/A", std::nullopt}, {"N/A    ", std::nullopt}, {"XX.X", std::nullopt},
      {"+XX", std::nullopt}, {"XXXXX.XXX", std::nullopt}, {"", std::nullopt},   {"   ", std::nullopt},
      {"1e3", std::nullopt}, {"nan", std::nullopt}, {"12.5V", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE("\"" + text + "\"");
    EXPECT_EQ(view::number_of(text, state::quantity::none), expected);
  }
}

TEST(FieldReadings, FrequenciesInWholeHertz) {
  const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases{
      {"14250.000", 14'250'000'000}, {"10950.125", 10'950'125'000}, {"18191.875", 18'191'875'000},
      {"N/A    ", std::nullopt},     {"XXXXX.XXX", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE("\"" + text + "\"");
    // The quantity scales by a million: 10950.125 becomes 10950125000, too large for 32 bits.
    // Rounding before the comparison keeps a tiny floating-point error from mattering.
    const std::optional<double> hertz = view::number_of(text, state::quantity::megahertz);
    EXPECT_EQ(hertz ? std::optional<std::int64_t>(std::llround(*hertz)) : std::nullopt, expected);
  }
}

TEST(MetricsFieldReadings, ChoiceTextsAsStates) {
  struct choice_case {
    std::span<const choice_state> states;
    std::string text;
    std::optional<std::string_view> expected;
  };
  // Padding does not count, so "A  " and "B" are both found, but "OK*" must not pass for "OK". N/A
  // is a state only for fault items; for a position or the RF state it gives nothing.
  const std::vector<choice_case> cases{
      {fault_item_states, "OK ", "ok"},           {fault_item_states, "FLT", "fault"},
      {fault_item_states, "OK*", "cleared"},      {fault_item_states, "N/A", "not_available"},
      {fault_item_states, "XXX", std::nullopt},   {fault_item_states, "", std::nullopt},
      {switch_position_states, "A  ", "unit_a"},  {switch_position_states, "B", "unit_b"},
      {switch_position_states, "N/A", std::nullopt}, {switch_position_states, "X  ", std::nullopt},
      {switch_mode_states, "AUTO", "automatic"},  {switch_mode_states, "MAN ", "manual"},
      {switch_mode_states, "XXXX", std::nullopt}, {rf_states, "OFF", "off"},
      {rf_states, "WRM", "warming_up"},           {rf_states, "ON", "on"},
      {rf_states, "N/A", std::nullopt},           {preselect_states, "NONE", "none"},
      {preselect_states, "3", "3"},               {preselect_states, "XXXX", std::nullopt},
  };
  for (const choice_case& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    // The result is an index into the table passed in, so it is turned back into the state's name
    // for comparison.
    const std::optional<std::size_t> shown = state_shown(c.states, c.text);
    EXPECT_EQ(shown ? std::optional(c.states[*shown].state) : std::nullopt, c.expected);
  }
}

// The faces name a field as its label names it.
TEST(FieldReadings, LabelsAsNames) {
  // A newly made state is enough, since names are there before any value arrives.
  const state::device_state d = state::make_device_state();
  EXPECT_EQ(d.status_fields[state::switch_unit][state::status_first_voltage].name, "XVA");
  EXPECT_EQ(d.status_fields[state::switch_unit][state::status_first_voltage + 2].name, "5V");
  EXPECT_EQ(d.status_fields[state::unit_a][state::unit_first_fault_field + 1].name, "UL");
}

}  // namespace
}  // namespace tarvok::metrics
