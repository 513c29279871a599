// The view of the installation: what field texts mean, the numbers they
// read as, the events between two views, and the event log's memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/field_tables.h"
#include "view/events.h"
#include "view/time_text.h"
#include "view/view_building.h"

namespace tarvok::view {
namespace {

// Checks how field texts are read, first with meaning_of and number_of alone. The installation
// fixture then supplies state, configuration and counters, from which build_view makes a view anew
// and update_view brings an older one up to date, logging an event for each change. Both ways must
// end in equal views, so the tests compare an updated view with a fresh one. The event log's
// numbering and the time texts are tried by themselves at the end.
TEST(FieldMeaning, EveryKindOfTextTheTablesHold) {
  struct row {
    const char* text;
    bool fault_item;
    meaning expected;
  };
  // A text made of X placeholders is not read yet, but an X at the start is not enough: XFE is a
  // value. Blanks around a text do not count, and an empty text is not read either.
  const row rows[] = {
      {"XXXXX.XXX", false, meaning::not_read}, {"+XX", false, meaning::not_read}, {"X  ", false, meaning::not_read},
      {"N/A    ", false, meaning::not_available}, {"14250.000", false, meaning::value}, {"XFE", false, meaning::value},
      {"AUTO", false, meaning::value},         {"XXX", true, meaning::not_read},   {"OK ", true, meaning::ok},
      {"FLT", true, meaning::fault},           {"OK*", true, meaning::cleared},    {"N/A", true, meaning::not_available},
      {"", false, meaning::not_read},
  };
  for (const row& r : rows) EXPECT_EQ(meaning_of(r.text, r.fault_item), r.expected) << '"' << r.text << '"';
}

TEST(FieldNumbers, FrequenciesInHertzOtherQuantitiesAsWritten) {
  using state::quantity;
  // Megahertz are the one quantity here that is scaled: 14250.125 times 1000000 is 14250125000.
  EXPECT_EQ(number_of("14250.125", quantity::megahertz), 14250125000.0);
  EXPECT_EQ(number_of("14.3", quantity::volts), 14.3);
  EXPECT_EQ(number_of("+38", quantity::celsius), 38.0);
  EXPECT_EQ(number_of("-5", quantity::celsius), -5.0);
  EXPECT_EQ(number_of(" 5.0 ", quantity::decibels), 5.0);
  EXPECT_FALSE(number_of("AUTO", quantity::none).has_value());
  // Blanks around a number are accepted, but any other text after it makes the whole text no
  // number.
  EXPECT_FALSE(number_of("14.3 V", quantity::volts).has_value());
  // Too large for a double, so it gives no number instead of infinity.
  EXPECT_FALSE(number_of("1e999", quantity::megahertz).has_value());
}

// Unit A answering with values and a fault, the switch on A in AUTO.
struct installation {
  state::device_state devices = state::make_device_state();
  setup::configuration config;
  link::exchange_counters counters;
  installation() {
    config.setup.redundant_flag = 1;
    config.baud_text = "9600";
    // Every unit starts out answering, so a test that sets no_comm later sees a device being lost.
    for (auto& u : devices.units) u.no_comm = false;
    devices.units[1].identity = devices.units[1].status_text = "MVX-7700 V2.10";
    devices.status_fields[0][state::status_uls].value = "A  ";
    devices.status_fields[0][state::status_ulm].value = "AUTO";
    devices.status_fields[1][state::status_ucf].value = "14250.000";
    devices.status_fields[1][13].value = "FLT";  // HPA
  }
  // Only port_up varies from call to call; the rest comes from the members or is fixed, so two
  // views differ just by what a test changed.
  view_parts parts(bool port_up = true) const {
    return {devices, config, counters, 0, {"serial port /dev/ttyUSB0", port_up}, {true, pause_reason::none, ""},
            "1.0", 0};
  }
  installation_view view(bool port_up = true) const { return build_view(parts(port_up)); }
};

TEST(BuiltView, DevicesFieldsFaultItemsAndPaths) {
  const installation_view v = installation().view();
  // The switch unit, unit A and unit B, as the fixture sets redundant_flag.
  ASSERT_EQ(v.devices.size(), 3u);
  const device_view* a = find_device(v, "A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name, "unit A");
  EXPECT_EQ(a->type, "MVX-7700");
  EXPECT_EQ(a->identity, "MVX-7700 V2.10");
  const field_view* ucf = find_field(*a, "UCF");
  ASSERT_NE(ucf, nullptr);
  EXPECT_EQ(ucf->text, "14250.000");
  EXPECT_EQ(ucf->number, 14250000000.0);
  EXPECT_EQ(ucf->unit, "Hz");
  EXPECT_TRUE(ucf->settable);
  EXPECT_FALSE(find_field(*a, "UCT")->settable);
  EXPECT_NE(find_field(*a, "PRESET3_DCA"), nullptr);
  EXPECT_NE(find_field(*a, "RSW"), nullptr);
  ASSERT_EQ(a->faults.size(), 12u);
  // Status field 13 is item 5 in this list, because the fault items are numbered by themselves
  // from 0.
  EXPECT_EQ(a->faults[5].item, "HPA");
  EXPECT_EQ(a->faults[5].state, meaning::fault);
  EXPECT_EQ(a->faults[5].text, "HPA:  High Power Amplifier fault");
  EXPECT_EQ(a->faults[1].item, "UL");
  ASSERT_EQ(v.paths.size(), 2u);
  EXPECT_EQ(v.paths[0].unit, "A");
  EXPECT_EQ(v.paths[0].mode, "AUTO");
  EXPECT_EQ(v.paths[1].unit, "") << "the downlink is not read yet";
  EXPECT_EQ(find_device(v, "switch")->faults.size(), 10u);
}

TEST(BuiltView, SingleInstallationHasOneTransceiverAndNoPaths) {
  installation i;
  i.config.setup.redundant_flag = 0;
  const installation_view v = i.view();
  ASSERT_EQ(v.devices.size(), 1u);
  // The only unit keeps slot A, so it is found under the same slot as in a redundant installation;
  // just its name differs.
  EXPECT_EQ(v.devices[0].slot, "A");
  EXPECT_EQ(v.devices[0].name, "transceiver");
  EXPECT_TRUE(v.paths.empty());
}

std::vector<std::string> kinds(const event_log& log) {
  std::vector<std::string> names;
  // Asks for everything since the start. A log that has already dropped events answers with
  // nothing, which gives an empty list here.
  const std::vector<event> events = log.since(0).value_or(std::vector<event>{});
  for (const event& e : events) {
    // Empty parts keep their separating blanks, so a lost port reads "port_lost", three blanks and
    // ">".
    names.push_back(std::string(event_kind_name(e.kind)) + " " + e.device + " " + e.field + " " + e.before + ">" + e.after);
  }
  return names;
}

TEST(ViewChanges, EachChangeIsOneEvent) {
  installation i;
  const installation_view before = i.view();
  i.devices.status_fields[1][13].value = "OK*";                   // HPA cleared
  i.devices.status_fields[1][14].value = "FLT";                   // LNA fault
  i.devices.status_fields[1][state::status_ucf].value = "14100.000";
  i.devices.status_fields[0][state::status_uls].value = "B  ";    // the uplink moved
  // Unit B's status text is left alone, so its device_lost event carries the same text before and
  // after.
  i.devices.units[2].no_comm = true;                              // unit B lost
  installation_view v = before;
  event_log log;
  // Six changes make seven events, because the uplink's move is told both as a changed field of
  // the switch unit and as a switched path. The port comes first, then the devices in order, and
  // the paths last.
  EXPECT_EQ(update_view(v, i.parts(false), 5, &log), 7u);
  EXPECT_EQ(kinds(log), (std::vector<std::string>{
                            "port_lost   >",
                            "field_changed switch ULS A>B",
                            "field_changed A UCF 14250.000>14100.000",
                            "fault_changed A HPA fault>cleared",
                            "fault A LNA not_read>fault",
                            "device_lost B  No Communication>No Communication",
                            "path_switched switch uplink A>B",
                        }));
  EXPECT_TRUE(v == i.view(false)) << "updated in place as if built anew";
  event_log again;
  // The first update left v equal to the state, so the same parts hold no further difference.
  EXPECT_EQ(update_view(v, i.parts(false), 6, &again), 0u) << "nothing changed, nothing told";
}

// What a text means and the number it reads as follow the text through every
// kind of change, as a view built anew would have them.
TEST(ViewChanges, UpdatedInPlaceAsIfBuiltAnew) {
  installation i;
  installation_view v = i.view();
  struct step {
    const char* what;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    void (*change)(installation&);
  };
  const step steps[] = {
      {"a value to another", [](installation& s) { s.devices.status_fields[1][state::status_ucf].value = "14100.5"; }},
      {"a value to N/A", [](installation& s) { s.devices.status_fields[1][state::status_ucf].value = "N/A    "; }},
      {"N/A to a placeholder", [](installation& s) { s.devices.status_fields[1][state::status_ucf].value = "XXXXX.XXX"; }},
      {"a placeholder to a value", [](installation& s) { s.devices.status_fields[1][state::status_ucf].value = "14250.000"; }},
      {"a fault item cleared", [](installation& s) { s.devices.status_fields[1][13].value = "OK*"; }},
      {"a device silent", [](installation& s) {
         s.devices.units[1].no_comm = true;
         s.devices.units[1].status_text = "No Communication";
       }},
      {"a duplicate address", [](installation& s) { s.devices.units[2].duplicate_address = true; }},
      {"the path's mode", [](installation& s) { s.devices.status_fields[0][state::status_ulm].value = "MAN "; }},
      {"the rate", [](installation& s) { s.config.baud_text = "19200"; }},
  };
  // The steps add up: installation and view are both carried on, so each step starts from what the
  // earlier ones left.
  for (const step& st : steps) {
    st.change(i);
    // Without a log the view is updated all the same, and the events are not recorded.
    update_view(v, i.parts(), 0, nullptr);
    EXPECT_TRUE(v == i.view()) << st.what;
  }
  // Goes from three devices with paths to one without, which changes the layout and not just the
  // values in it.
  i.config.setup.redundant_flag = 0;
  update_view(v, i.parts(), 0, nullptr);
  EXPECT_TRUE(v == i.view()) << "another installation's view is made anew";
}

TEST(EventLog, WhatCameAfterANumberOrThatItIsNoLongerKept) {
  event_log log(3);
  EXPECT_EQ(log.since(0)->size(), 0u);
  // The events are appended empty; the log numbers them itself, from 1 to 5, and keeps the last
  // three.
  for (int i = 0; i < 5; ++i) log.append({});
  EXPECT_EQ(log.last_sequence(), 5u);
  EXPECT_EQ(log.first_kept(), 3u);
  ASSERT_TRUE(log.since(2).has_value()) << "3, 4 and 5 are kept";
  EXPECT_EQ(log.since(2)->front().sequence, 3u);
  EXPECT_EQ(log.since(4)->size(), 1u);
  // Nothing has come after 5, which is an empty answer and no failure: the caller has missed
  // nothing.
  EXPECT_TRUE(log.since(5)->empty());
  // An answer needs the event right after the number given: 3 is still there for since(2), but 2
  // is not for since(1).
  EXPECT_FALSE(log.since(1).has_value()) << "2 is gone";
  EXPECT_FALSE(log.since(9).has_value()) << "a number from another run";
  EXPECT_EQ(log.last(2).front().sequence, 4u);
}

TEST(TimeTexts, IsoTimesWithTheirZones) {
  EXPECT_EQ(parse_iso8601("1970-01-01T00:00:00Z"), 0);
  // 14:05 at +01:00 is 13:05 UTC, the same moment as the next line's, and .250 and .25 both mean
  // 250 milliseconds.
  EXPECT_EQ(parse_iso8601("2027-01-03T14:05:09.250+01:00"), 1798981509250);
  EXPECT_EQ(parse_iso8601("2027-01-03T13:05:09.25Z"), 1798981509250);
  EXPECT_EQ(parse_iso8601("2027-01-03T08:05:09-0500"), 1798981509000);
  for (const char* bad : {"", "2027-13-03", "2027-01-03T25:00Z", "2027-01-03T14:05:09+1", "yesterday", "2027-01-03X"}) {
    EXPECT_FALSE(parse_iso8601(bad).has_value()) << bad;
  }
  const std::int64_t now = 1798981509250;
  // The text carries its own zone, so the moment comes back to the millisecond wherever the test
  // runs.
  EXPECT_EQ(parse_iso8601(iso8601_local(now)), now) << iso8601_local(now);
  // Records write the month first: 01/03/27 is 3 January 2027, and 13/03/27 below is refused for
  // its month.
  EXPECT_EQ(record_unix_ms("01/03/27", "14:05:09"), parse_iso8601("2027-01-03T14:05:09"));
  EXPECT_FALSE(record_unix_ms("13/03/27", "14:05:09").has_value());
  EXPECT_FALSE(record_unix_ms("01/03/27", "14:05").has_value());
}

}  // namespace
}  // namespace tarvok::view
