/*
 * Checks the metrics text written for one invented installation whose field texts, counters and
 * flags are known beforehand. The fixture holds the device state, the exchange counters and the
 * activity flags; its text() turns them into a view and the view into the text, afresh at each
 * call. A test therefore changes the members first and calls text() afterwards. The helpers above
 * it split the text into lines, look for a whole line or a fragment, or gather one state set into
 * a map.
 */
#include "metrics/exposition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "state/field_tables.h"
#include "metrics/program_activity.h"
#include "view/view_building.h"

namespace tarvok::metrics {
namespace {

using namespace std::chrono_literals;

// The switch unit and unit A have answered; unit B answers but has sent no values yet.
state::device_state answering_installation() {
  state::device_state d = state::make_device_state();
  // For unit B only this flag is set: its field texts stay as make_device_state leaves them, and
  // the checks for left-out values rely on that.
  for (auto& unit : d.units) unit.no_comm = false;
  auto& sw = d.status_fields[state::switch_unit];
  // The index decides the meaning: 14.3 at index 6 is read as the XVA supply.
  const std::vector<std::string> switch_texts{"A  ", "AUTO", "B  ", "MAN ", "11 ", "12 ", "14.3", "14.1", "5.0", "31.9"};
  for (std::size_t f = 0; f < switch_texts.size(); ++f) sw[f].value = switch_texts[f];
  for (int f = state::switch_first_fault_field; f < state::status_field_count; ++f) sw[f].value = "OK ";
  // Set after the loop, which would otherwise overwrite it with OK. Field 11 is the item XVB.
  sw[11].value = "FLT";
  auto& a = d.status_fields[state::unit_a];
  const std::vector<std::string> unit_texts{"14250.125", "WRM", "10.5", "N/A    ", "5.0", "NONE", "38", "-5"};
  for (std::size_t f = 0; f < unit_texts.size(); ++f) a[f].value = unit_texts[f];
  for (int f = state::unit_first_fault_field; f < state::status_field_count; ++f) a[f].value = "OK ";
  // Fields 13 and 14 are the items HPA and LNA. With OK and FLT above, all four fault states
  // occur.
  a[13].value = "OK*";
  a[14].value = "N/A";
  return d;
}

// A final newline adds no empty line, so a text with and one without it give the same result.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The value must match as well: an expected 5 is not met by 5.0 or 50.
bool has_line(const std::string& text, const std::string& line) {
  const std::vector<std::string> lines = lines_of(text);
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool mentions(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The series of one state set, `{... ,state="x"}` without the state: each state and its value.
std::map<std::string, std::string> state_set(const std::string& text, const std::string& series) {
  std::map<std::string, std::string> states;
  // The series comes without its closing brace, so the state label can be appended.
  const std::string start = series + R"(,state=")";
  for (const std::string& line : lines_of(text)) {
    if (!line.starts_with(start)) continue;
    // The state ends at the quote, brace and space before the value, three characters to step
    // over: a line ending in state="on"} 0 gives "on" the value "0".
    const std::size_t end = line.find("\"} ", start.size());
    // A state written twice would only replace its entry here; the line count in the first test
    // would notice it.
    states[line.substr(start.size(), end - start.size())] = line.substr(end + 3);
  }
  return states;
}

// GoogleTest makes a new fixture for each test, so changes to devices or activity do not reach the
// next one.
struct MetricsExposition : ::testing::Test {
  std::string text(bool redundant = true, std::string_view installation = "gs1") const {
    setup::configuration config;
    config.setup.redundant_flag = redundant ? 1 : 0;
    const view::polling_view polling{activity.polling, view::pause_reason::none, ""};
    // The 2 is the count expected back in tarvok_faults_logged_total.
    const view::installation_view v =
        view::build_view({devices, config, exchanges, 2, {"serial port", activity.port_up}, polling, "9.8", 0});
    return exposition_text(v, {installation, "9.8"});
  }

  state::device_state devices = answering_installation();
  // Only the middle device, unit A, has a last answer. Its extra 400 microseconds must not show:
  // 1797940800.5004 seconds is written as 1797940800.5.
  link::exchange_counters exchanges{41, 40, 1, {std::nullopt, platform::Time(1797940800500ms + 400us), std::nullopt}};
  program_activity activity{.port_up = true, .polling = true};
};

TEST_F(MetricsExposition, EveryKnownValueInBaseUnitsWithItsLabels) {
  const std::string t = text();
  // Units and form change on the way: the text 14250.125, in megahertz, becomes 14250125000 hertz,
  // and 5.0 becomes 5.
  const std::vector<std::string> expected{
      R"(tarvok_up{installation="gs1"} 1)",
      R"(tarvok_build_info{installation="gs1",version="9.8"} 1)",
      R"(tarvok_port_up{installation="gs1"} 1)",
      R"(tarvok_polling{installation="gs1"} 1)",
      R"(tarvok_device_up{installation="gs1",device="switch"} 1)",
      R"(tarvok_device_last_answer_timestamp_seconds{installation="gs1",device="unit_a"} 1797940800.5)",
      R"(tarvok_supply_volts{installation="gs1",device="switch",supply="XVA"} 14.3)",
      R"(tarvok_supply_volts{installation="gs1",device="switch",supply="5V"} 5)",
      R"(tarvok_supply_volts{installation="gs1",device="switch",supply="32V"} 31.9)",
      R"(tarvok_frequency_hertz{installation="gs1",device="unit_a",converter="up"} 14250125000)",
      R"(tarvok_attenuation_decibels{installation="gs1",device="unit_a",converter="up"} 10.5)",
      R"(tarvok_attenuation_decibels{installation="gs1",device="unit_a",converter="down"} 5)",
      R"(tarvok_temperature_celsius{installation="gs1",device="unit_a",converter="up"} 38)",
      R"(tarvok_temperature_celsius{installation="gs1",device="unit_a",converter="down"} -5)",
      R"(tarvok_faults_logged_total{installation="gs1"} 2)",
      R"(tarvok_frames_sent_total{installation="gs1"} 41)",
      R"(tarvok_answers_received_total{installation="gs1"} 40)",
      R"(tarvok_timeouts_total{installation="gs1"} 1)",
  };
  for (const std::string& line : expected) EXPECT_TRUE(has_line(t, line)) << line << "\nin:\n" << t;
  // Not available, and not yet known: left out rather than written as 0.
  EXPECT_FALSE(mentions(t, R"(tarvok_frequency_hertz{installation="gs1",device="unit_a",converter="down"})"));
  // One fragment covers frequency, attenuation and temperature, since the converter label follows
  // the device in each.
  EXPECT_FALSE(mentions(t, R"(device="unit_b",converter)"));
  EXPECT_FALSE(mentions(t, R"(tarvok_fault_state{installation="gs1",device="unit_b")"));
  EXPECT_FALSE(mentions(t, R"(tarvok_rf_state{installation="gs1",device="unit_b")"));
  // The cleared no_comm flag is enough for a 1 here, though no value and no answer time is known.
  EXPECT_TRUE(has_line(t, R"(tarvok_device_up{installation="gs1",device="unit_b"} 1)"));
  EXPECT_FALSE(mentions(t, R"(tarvok_device_last_answer_timestamp_seconds{installation="gs1",device="unit_b"})"));
  // Nothing else: 124 samples (88 of them the 22 fault items' states) and a HELP and a TYPE line for each of
  // the 19 families.
  EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 124 + 2 * 19);
}

TEST_F(MetricsExposition, EachStateSetHasOneSeriesPerStateAndOnlyTheShownOneAtOne) {
  struct state_set_case {
    std::string series;
    std::vector<std::string> states;  // in the order written
    std::string shown;
  };
  // Left open at the end because item, path or state labels still follow.
  const std::string sw = R"({installation="gs1",device="switch")";
  const std::string a = R"({installation="gs1",device="unit_a")";
  const std::vector<std::string> fault_states{"ok", "fault", "cleared", "not_available"};
  const std::vector<state_set_case> cases{
      {"tarvok_fault_state" + sw + R"(,item="XVA")", fault_states, "ok"},
      {"tarvok_fault_state" + sw + R"(,item="XVB")", fault_states, "fault"},
      {"tarvok_fault_state" + a + R"(,item="HPA")", fault_states, "cleared"},
      {"tarvok_fault_state" + a + R"(,item="LNA")", fault_states, "not_available"},
      {"tarvok_fault_state" + a + R"(,item="UL")", fault_states, "ok"},
      {"tarvok_switch_position" + sw + R"(,path="uplink")", {"unit_a", "unit_b"}, "unit_a"},
      {"tarvok_switch_position" + sw + R"(,path="downlink")", {"unit_a", "unit_b"}, "unit_b"},
      {"tarvok_switch_mode" + sw + R"(,path="uplink")", {"automatic", "manual"}, "automatic"},
      {"tarvok_switch_mode" + sw + R"(,path="downlink")", {"automatic", "manual"}, "manual"},
      {"tarvok_rf_state" + a, {"off", "warming_up", "on"}, "warming_up"},
      {"tarvok_preselect_selected" + a, {"none", "1", "2", "3"}, "none"},
  };
  const std::string t = text();
  for (const state_set_case& c : cases) {
    SCOPED_TRACE(c.series);
    const std::map<std::string, std::string> states = state_set(t, c.series);
    // Comparing whole maps catches a missing state, an extra one and a wrong value together. For
    // WRM the map is off 0, warming_up 1, on 0.
    std::map<std::string, std::string> expected;
    for (const std::string& state : c.states) expected[state] = state == c.shown ? "1" : "0";
    EXPECT_EQ(states, expected);
    // The states in the order the HELP line names them.
    std::size_t at = 0;
    // The map sorts its keys, so the order is checked in the text. Each search starts where the
    // previous state was found; a state written too early is then not found.
    for (const std::string& state : c.states) {
      const std::size_t found = t.find(c.series + R"(,state=")" + state + "\"}", at);
      ASSERT_NE(found, std::string::npos) << state;
      at = found;
    }
  }
}

// No case has both flags down; each flag is lowered once while the other stays up, so swapped
// flags would fail. tarvok_up is expected at 1 throughout.
TEST_F(MetricsExposition, ProgramActivityAsTwoFlags) {
  struct activity_case {
    program_activity activity;
    const char* port_up;
    const char* polling;
  };
  for (const activity_case& c : std::vector<activity_case>{
           {{.port_up = true, .polling = true}, "1", "1"},
           {{.port_up = false, .polling = true}, "0", "1"},
           {{.port_up = true, .polling = false}, "1", "0"},
       }) {
    activity = c.activity;
    const std::string t = text();
    EXPECT_TRUE(has_line(t, std::string(R"(tarvok_port_up{installation="gs1"} )") + c.port_up)) << t;
    EXPECT_TRUE(has_line(t, std::string(R"(tarvok_polling{installation="gs1"} )") + c.polling)) << t;
    EXPECT_TRUE(has_line(t, R"(tarvok_up{installation="gs1"} 1)"));
  }
}

TEST_F(MetricsExposition, SilentDeviceKeepsOnlyItsAnswerGaugeAndLastAnswer) {
  // The old field texts stay in the device state, 14250.125 among them, yet no frequency may be
  // written. The answer time comes from the exchange counters, which this flag does not touch.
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
  // The device state still holds an answering switch and unit B, so it is the configuration flag
  // that must keep them out.
  const std::string t = text(false);
  EXPECT_TRUE(has_line(t, R"(tarvok_device_up{installation="gs1",device="unit_a"} 1)"));
  EXPECT_FALSE(mentions(t, R"(device="switch")"));
  EXPECT_FALSE(mentions(t, R"(device="unit_b")"));
  EXPECT_FALSE(mentions(t, "tarvok_supply_volts"));  // a family without samples has no HELP either
}

TEST_F(MetricsExposition, StoppedFileSaysSoAndNothingOfTheInstallation) {
  // Compared as a whole, so any further family, even the port and polling flags, would fail.
  EXPECT_EQ(stopped_exposition_text({"gs1", "9.8"}),
            "# HELP tarvok_up 1 while tarvok runs; 0 in the file it leaves at a clean exit.\n"
            "# TYPE tarvok_up gauge\n"
            "tarvok_up{installation=\"gs1\"} 0\n"
            "# HELP tarvok_build_info The running tarvok's version, in the version label; always 1.\n"
            "# TYPE tarvok_build_info gauge\n"
            "tarvok_build_info{installation=\"gs1\",version=\"9.8\"} 1\n");
}

TEST_F(MetricsExposition, EverySampleFollowsTheHelpAndTypeOfItsFamily) {
  // The quote, the backslash and the newline must each come out escaped. A raw newline would cut
  // every sample in two, and the pieces would fail the checks below.
  const std::string t = text(true, "gs \"north\"\\1\n");
  std::string family;
  std::string type;
  bool help_seen = false;
  for (const std::string& line : lines_of(t)) {
    SCOPED_TRACE(line);
    if (line.starts_with("# HELP ")) {
      family = line.substr(7, line.find(' ', 7) - 7);
      help_seen = true;
      // Forgetting the previous type makes a sample that follows HELP without a TYPE line fail the
      // check for an empty type.
      type.clear();
    } else if (line.starts_with("# TYPE ")) {
      ASSERT_TRUE(help_seen);
      // The space is compared too, so a longer name with the same beginning does not pass.
      EXPECT_EQ(line.substr(7, family.size() + 1), family + " ");
      type = line.substr(7 + family.size() + 1);
      EXPECT_TRUE(type == "gauge" || type == "counter");
      // Holds both ways: a counter must end in _total, and a gauge must not.
      EXPECT_EQ(type == "counter", family.ends_with("_total"));
      help_seen = false;
    } else {
      ASSERT_FALSE(type.empty());
      EXPECT_EQ(line.substr(0, family.size() + 1), family + "{");
      EXPECT_TRUE(line.starts_with(family + R"({installation="gs \"north\"\\1\n")")) << line;
      // State label values are lower-case names, as rules and dashboards write them.
      if (const std::size_t state = line.find(R"(,state=")"); state != std::string::npos) {
        // The 8 is the length of the label's start up to and including its opening quote; the
        // value runs to the next quote.
        const std::string value = line.substr(state + 8, line.find('"', state + 8) - state - 8);
        EXPECT_TRUE(!value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
          return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        })) << value;
      }
    }
  }
  // Checked on the text itself, because lines_of cannot show a missing final newline.
  EXPECT_TRUE(t.ends_with("\n"));
}

}  // namespace
}  // namespace tarvok::metrics
