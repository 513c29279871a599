#include "metrics/exposition.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "state/field_tables.h"

namespace tarvok::metrics {
namespace {

using namespace std::chrono_literals;

// The switch unit and unit A have answered; unit B answers but has sent no values yet.
state::device_state answering_installation() {
  state::device_state d = state::make_device_state();
  for (auto& unit : d.units) unit.no_comm = false;
  auto& sw = d.status_fields[state::switch_unit];
  const std::vector<std::string> switch_texts{"A  ", "AUTO", "B  ", "MAN ", "11 ", "12 ", "14.3", "14.1", "5.0", "31.9"};
  for (std::size_t f = 0; f < switch_texts.size(); ++f) sw[f].value = switch_texts[f];
  for (int f = state::switch_first_fault_field; f < state::status_field_count; ++f) sw[f].value = "OK ";
  sw[11].value = "FLT";
  auto& a = d.status_fields[state::unit_a];
  const std::vector<std::string> unit_texts{"14250.000", "WRM", "10.5", "N/A    ", "5.0", "NONE", "38", "-5"};
  for (std::size_t f = 0; f < unit_texts.size(); ++f) a[f].value = unit_texts[f];
  for (int f = state::unit_first_fault_field; f < state::status_field_count; ++f) a[f].value = "OK ";
  a[13].value = "OK*";
  a[14].value = "N/A";
  return d;
}

struct MetricsExposition : ::testing::Test {
  std::string text(bool redundant = true, std::string_view installation = "gs1") const {
    return exposition_text({devices, redundant, installation, exchanges, 2});
  }
  static std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static bool has_line(const std::string& text, const std::string& line) {
    return text.find(line + "\n") != std::string::npos && (text.starts_with(line) || text.find("\n" + line + "\n") != std::string::npos);
  }
  static bool mentions(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  state::device_state devices = answering_installation();
  link::exchange_counters exchanges{41, 40, 1, {std::nullopt, platform::Time(1797940800500ms + 400us), std::nullopt}};
};

TEST_F(MetricsExposition, EveryKnownValueWithItsUnitAndLabels) {
  const std::string t = text();
  const std::vector<std::string> expected{
      R"(tarvok_device_up{installation="gs1",device="switch"} 1)",
      R"(tarvok_device_last_answer_timestamp_seconds{installation="gs1",device="unit_a"} 1797940800.5)",
      R"(tarvok_fault_state{installation="gs1",device="switch",item="XVA"} 0)",
      R"(tarvok_fault_state{installation="gs1",device="switch",item="XVB"} 1)",
      R"(tarvok_fault_state{installation="gs1",device="unit_a",item="HPA"} 2)",
      R"(tarvok_fault_state{installation="gs1",device="unit_a",item="LNA"} 3)",
      R"(tarvok_fault_state{installation="gs1",device="unit_a",item="UL"} 0)",
      R"(tarvok_supply_volts{installation="gs1",device="switch",supply="XVA"} 14.3)",
      R"(tarvok_supply_volts{installation="gs1",device="switch",supply="5V"} 5)",
      R"(tarvok_supply_volts{installation="gs1",device="switch",supply="32V"} 31.9)",
      R"(tarvok_frequency_megahertz{installation="gs1",device="unit_a",converter="up"} 14250)",
      R"(tarvok_attenuation_decibels{installation="gs1",device="unit_a",converter="up"} 10.5)",
      R"(tarvok_attenuation_decibels{installation="gs1",device="unit_a",converter="down"} 5)",
      R"(tarvok_temperature_celsius{installation="gs1",device="unit_a",converter="up"} 38)",
      R"(tarvok_temperature_celsius{installation="gs1",device="unit_a",converter="down"} -5)",
      R"(tarvok_switch_position{installation="gs1",device="switch",path="uplink"} 1)",
      R"(tarvok_switch_position{installation="gs1",device="switch",path="downlink"} 2)",
      R"(tarvok_switch_auto_mode{installation="gs1",device="switch",path="uplink"} 1)",
      R"(tarvok_switch_auto_mode{installation="gs1",device="switch",path="downlink"} 0)",
      R"(tarvok_rf_state{installation="gs1",device="unit_a"} 1)",
      R"(tarvok_preselect_selected{installation="gs1",device="unit_a"} 0)",
      R"(tarvok_faults_logged_total{installation="gs1"} 2)",
      R"(tarvok_frames_sent_total{installation="gs1"} 41)",
      R"(tarvok_answers_received_total{installation="gs1"} 40)",
      R"(tarvok_timeouts_total{installation="gs1"} 1)",
  };
  for (const std::string& line : expected) EXPECT_TRUE(has_line(t, line)) << line << "\nin:\n" << t;
  // Not available, and not yet known: left out rather than written as 0.
  EXPECT_FALSE(mentions(t, R"(tarvok_frequency_megahertz{installation="gs1",device="unit_a",converter="down"})"));
  EXPECT_FALSE(mentions(t, R"(device="unit_b",converter)"));
  EXPECT_FALSE(mentions(t, R"(tarvok_fault_state{installation="gs1",device="unit_b")"));
  EXPECT_TRUE(has_line(t, R"(tarvok_device_up{installation="gs1",device="unit_b"} 1)"));
  EXPECT_FALSE(mentions(t, R"(tarvok_device_last_answer_timestamp_seconds{installation="gs1",device="unit_b"})"));
  // Nothing else: 45 samples (22 of them fault items) and a HELP and a TYPE line for each of the 15 families.
  EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 45 + 2 * 15);
}

TEST_F(MetricsExposition, SilentDeviceKeepsOnlyItsAnswerGaugeAndLastAnswer) {
  devices.units[state::unit_a].no_comm = true;
  const std::string t = text();
  std::vector<std::string> unit_a_lines;
  for (const std::string& line : lines_of(t)) {
    if (mentions(line, R"(device="unit_a")")) unit_a_lines.push_back(line);
  }
  EXPECT_EQ(unit_a_lines, (std::vector<std::string>{
                              R"(tarvok_device_up{installation="gs1",device="unit_a"} 0)",
                              R"(tarvok_device_last_answer_timestamp_seconds{installation="gs1",device="unit_a"} 1797940800.5)",
                          }));
}

TEST_F(MetricsExposition, SingleConfigurationHasUnitAOnly) {
  const std::string t = text(false);
  EXPECT_TRUE(has_line(t, R"(tarvok_device_up{installation="gs1",device="unit_a"} 1)"));
  EXPECT_FALSE(mentions(t, R"(device="switch")"));
  EXPECT_FALSE(mentions(t, R"(device="unit_b")"));
  EXPECT_FALSE(mentions(t, "tarvok_supply_volts"));  // a family without samples has no HELP either
}

TEST_F(MetricsExposition, EverySampleFollowsTheHelpAndTypeOfItsFamily) {
  const std::string t = text(true, "gs \"north\"\\1\n");
  std::string family;
  std::string type;
  bool help_seen = false;
  for (const std::string& line : lines_of(t)) {
    SCOPED_TRACE(line);
    if (line.starts_with("# HELP ")) {
      family = line.substr(7, line.find(' ', 7) - 7);
      help_seen = true;
      type.clear();
    } else if (line.starts_with("# TYPE ")) {
      ASSERT_TRUE(help_seen);
      EXPECT_EQ(line.substr(7, family.size() + 1), family + " ");
      type = line.substr(7 + family.size() + 1);
      EXPECT_TRUE(type == "gauge" || type == "counter");
      EXPECT_EQ(type == "counter", family.ends_with("_total"));
      help_seen = false;
    } else {
      ASSERT_FALSE(type.empty());
      EXPECT_EQ(line.substr(0, family.size() + 1), family + "{");
      EXPECT_TRUE(line.starts_with(family + R"({installation="gs \"north\"\\1\n")")) << line;
    }
  }
  EXPECT_TRUE(t.ends_with("\n"));
}

}  // namespace
}  // namespace tarvok::metrics
