// TARVOK-MIB's subtree made from a hand-made view: the cells a manager reads
// under their OIDs, the numbers in their units, the order a walk takes, the
// newest stored faults, and the notifications with their numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "faultlog/fault_list.h"
#include "snmp/field_numbers.h"
#include "snmp/notification_log.h"
#include "snmp/notification_varbinds.h"
#include "snmp/oid_layout.h"
#include "snmp/subtree_image.h"
#include "view/events.h"

namespace tarvok::snmp {
namespace {

// Turns a hand-made installation view, an event log, stored faults and a notification log into a
// MIB image, then reads cells back by their full OIDs. The arcs helper puts the fixed root before
// a tail, so arcs({1, 1, 1, 0}) is 1.3.6.1.4.1.32473.1.1.1.1.0. Tests that need stored faults or
// notifications fill the subtree fixture first and take the image afterwards. The others try
// single steps: a field's number, the limits of a value, and the way from an event to a
// notification and its varbinds.
oid_path arcs(std::initializer_list<std::uint32_t> tail) {
  oid_path p{1, 3, 6, 1, 4, 1, 32473, 1};
  p.insert(p.end(), tail);
  return p;
}

// The name serves as the label too, and an empty number stands for a text that has no numeric
// reading.
view::field_view field(std::string name, std::string text, view::meaning m, std::optional<double> number,
                       std::string unit) {
  view::field_view f;
  f.name = name;
  f.label = name;
  f.text = std::move(text);
  f.shows = m;
  f.number = number;
  f.unit = std::move(unit);
  return f;
}

// A switch unit on unit B in MAN for the uplink, and unit A with a frequency,
// an attenuation, a value not available and its HPA in fault.
view::installation_view hand_made_view() {
  view::installation_view v;
  v.sequence = 42;
  v.baud_rate = "9600";
  v.parity = "even";
  v.port = {"serial port /dev/ttyUSB0", true};
  v.polling = {false, view::pause_reason::terminal_mode, "terminal mode has the line"};
  // The first counter is larger than 32 bits can hold, which the wrap check on scalar 12 depends
  // on.
  v.counters = {5000000000ULL, 7, 3, 2};
  v.version = "1.0";
  view::device_view sw;
  sw.slot = "switch";
  sw.name = "switch unit";
  sw.type = "CPX-880";
  sw.answering = true;
  sw.fields.push_back(field("XVA", "14.3", view::meaning::value, 14.3, "V"));
  view::device_view a;
  a.slot = "A";
  a.name = "unit A";
  a.type = "MVX-7700";
  a.identity = "MVX-7700 V2.10";
  // Set for unit A alone: the switch unit has no such time, so its cell in column 10 must be
  // absent rather than zero.
  a.last_answer_unix_ms = 1798975928000;
  a.fields.push_back(field("UCF", "14250.125", view::meaning::value, 14250125000.0, "Hz"));
  a.fields.push_back(field("UCA", "10.5", view::meaning::value, 10.5, "dB"));
  a.fields.push_back(field("DCF", "N/A", view::meaning::not_available, std::nullopt, "Hz"));
  a.faults.push_back({"HPA", "HPA:  High Power Amplifier fault", view::meaning::fault});
  a.faults.push_back({"UL", "UL:   Uplink fault", view::meaning::cleared});
  // The order here gives the device indexes used in the OIDs: the switch unit is 1 and unit A is
  // 2.
  v.devices = {sw, a};
  v.paths = {{"uplink", "B", "MAN"}, {"downlink", "", ""}};
  return v;
}

// Each call of image() builds from the members as they stand at that moment, so a test has to
// change them before it calls.
struct subtree {
  view::installation_view view = hand_made_view();
  view::event_log events;
  faultlog::fault_list faults;
  notification_log log;
  mib_image image() const { return subtree_image({view, events, faults}, log); }
};

// A missing cell reads as "(none)", which keeps it apart from a cell that holds an empty text.
std::string text_at(const mib_image& image, const oid_path& name) {
  const mib_entry* e = image.find(name);
  return e == nullptr ? "(none)" : e->value.text;
}

// No test here expects a negative number, so the -1 of a missing cell cannot pass for a right
// answer.
std::int64_t number_at(const mib_image& image, const oid_path& name) {
  const mib_entry* e = image.find(name);
  return e == nullptr ? -1 : e->value.number;
}

TEST(Subtree, CellsUnderTheirOids) {
  // The temporary fixture is gone after this statement, so the reads below need an image that does
  // not refer back into it.
  const mib_image image = subtree().image();
  // Installation scalars.
  EXPECT_EQ(text_at(image, arcs({1, 1, 1, 0})), "1.0");
  EXPECT_EQ(number_at(image, arcs({1, 1, 4, 0})), 9600);
  EXPECT_EQ(number_at(image, arcs({1, 1, 5, 0})), 1);   // even
  EXPECT_EQ(number_at(image, arcs({1, 1, 8, 0})), 2);   // not polling
  EXPECT_EQ(number_at(image, arcs({1, 1, 9, 0})), 3);   // terminalMode
  EXPECT_EQ(number_at(image, arcs({1, 1, 11, 0})), 42);
  // 5000000000 less one turn of 4294967296 leaves 705032704.
  EXPECT_EQ(number_at(image, arcs({1, 1, 12, 0})), 5000000000LL % 4294967296LL);  // Counter32 wraps
  // Devices: unit A is index 2.
  EXPECT_EQ(text_at(image, arcs({1, 2, 1, 3, 2})), "MVX-7700");
  EXPECT_EQ(text_at(image, arcs({1, 2, 1, 8, 2})), "MVX-7700 V2.10");
  EXPECT_EQ(number_at(image, arcs({1, 2, 1, 5, 1})), 1);  // switch answering: true
  EXPECT_EQ(number_at(image, arcs({1, 2, 1, 5, 2})), 2);  // unit A: false
  EXPECT_NE(image.find(arcs({1, 2, 1, 10, 2})), nullptr);  // unit A has answered
  EXPECT_EQ(image.find(arcs({1, 2, 1, 10, 1})), nullptr);  // the switch unit never did
  // Fields: text, meaning, number in its unit; none for N/A.
  EXPECT_EQ(text_at(image, arcs({1, 3, 1, 5, 2, 1})), "14250.125");
  // 14250125000 Hz is told in kHz, which gives 14250125; the 10.5 dB and 14.3 V below are told in
  // tenths, as 105 and 143.
  EXPECT_EQ(number_at(image, arcs({1, 3, 1, 7, 2, 1})), 14250125);
  EXPECT_EQ(text_at(image, arcs({1, 3, 1, 8, 2, 1})), "kHz");
  EXPECT_EQ(number_at(image, arcs({1, 3, 1, 7, 2, 2})), 105);
  EXPECT_EQ(number_at(image, arcs({1, 3, 1, 7, 1, 1})), 143);
  EXPECT_EQ(text_at(image, arcs({1, 3, 1, 8, 1, 1})), "0.1 V");
  EXPECT_EQ(number_at(image, arcs({1, 3, 1, 6, 2, 3})), 3);  // notAvailable
  // A value not available keeps its meaning cell but has no number cell, so a manager cannot take
  // a filler for a reading.
  EXPECT_EQ(image.find(arcs({1, 3, 1, 7, 2, 3})), nullptr);
  // Fault items: fault(5), cleared(6).
  EXPECT_EQ(text_at(image, arcs({1, 4, 1, 2, 2, 1})), "HPA");
  EXPECT_EQ(number_at(image, arcs({1, 4, 1, 4, 2, 1})), 5);
  EXPECT_EQ(number_at(image, arcs({1, 4, 1, 4, 2, 2})), 6);
  // Paths: uplink on unitB(3) in manual(3), downlink not told yet.
  EXPECT_EQ(number_at(image, arcs({1, 5, 1, 3, 1})), 3);
  EXPECT_EQ(number_at(image, arcs({1, 5, 1, 4, 1})), 3);
  EXPECT_EQ(number_at(image, arcs({1, 5, 1, 3, 2})), 1);
}

TEST(Subtree, AWalkVisitsEveryCellOnceInOidOrderAndEnds) {
  const mib_image image = subtree().image();
  std::vector<oid_path> walked;
  const oid_path root = tarvok_root();
  // Each step asks for what follows the name just found, as a manager's GETNEXT does, starting
  // from the root, which is no cell itself.
  for (const mib_entry* e = image.next_after(root); e != nullptr; e = image.next_after(e->name)) {
    if (!walked.empty()) {
      // Strictly rising names rule out repeats. A failure has to end the test at once, since a
      // walk that turned back could go round for ever.
      ASSERT_TRUE(oid_less(walked.back(), e->name));
    }
    walked.push_back(e->name);
  }
  // With no name repeated, equal counts mean that no cell was skipped.
  EXPECT_EQ(walked.size(), image.entries().size());
  EXPECT_EQ(walked.front(), arcs({1, 1, 1, 0}));
  // A GETNEXT on a column without its instance lands on the column's first.
  const mib_entry* first_ucf = image.next_after(arcs({1, 3, 1, 5}));
  ASSERT_NE(first_ucf, nullptr);
  // The device index comes before the field index, so instance 1.1 is the switch unit's first
  // field, XVA.
  EXPECT_EQ(first_ucf->name, arcs({1, 3, 1, 5, 1, 1}));
  // A GET of a column (no instance) finds nothing.
  EXPECT_EQ(image.find(arcs({1, 3, 1, 5})), nullptr);
}

TEST(Subtree, StoredFaultsAreTheNewestHundredUnderTheirNumbersInTheHistory) {
  subtree s;
  for (int i = 1; i <= 150; ++i) {
    // The minutes start over at 60 (fault 59 is at 10:59, fault 60 at 10:00), so newest has to
    // mean appended last, not the latest time.
    const std::string minute = (i % 60 < 10 ? "0" : "") + std::to_string(i % 60);
    ASSERT_TRUE(s.faults.append("01/03/27", "10:" + minute + ":00", "Unit A", "HPA:  fault " + std::to_string(i)));
  }
  const mib_image image = s.image();
  EXPECT_EQ(text_at(image, arcs({1, 6, 1, 6, 150})), "HPA:  fault 150");
  // A hundred rows ending at 150 begin at 51, and each keeps its number in the history instead of
  // being counted from 1.
  EXPECT_EQ(text_at(image, arcs({1, 6, 1, 6, 51})), "HPA:  fault 51");
  EXPECT_EQ(image.find(arcs({1, 6, 1, 6, 50})), nullptr);
  // The item is the part of the text before the colon.
  EXPECT_EQ(text_at(image, arcs({1, 6, 1, 5, 150})), "HPA");
  EXPECT_EQ(number_at(image, arcs({1, 6, 1, 3, 150})), 2);  // unit A
  // This scalar gives the newest fault's number, 150, not the hundred rows shown.
  EXPECT_EQ(number_at(image, arcs({1, 1, 16, 0})), 150);
}

TEST(FieldNumbers, EachUnitKeepsTheDigitsTheDevicesSend) {
  struct row {
    std::optional<double> number;
    std::string unit;
    std::optional<std::int32_t> value;
    std::string units;
  };
  // In hertz 14250125000 would not fit the signed 32-bit value, whose largest is 2147483647, but
  // in kHz it does. Without a unit there is no scaling, so 1.5 has no whole number and 5e12 is out
  // of range; both give no value at all.
  const row rows[] = {
      {14250125000.0, "Hz", 14250125, "kHz"}, {99999999000.0, "Hz", 99999999, "kHz"},
      {14.3, "V", 143, "0.1 V"},              {0.1, "dB", 1, "0.1 dB"},
      {-5, "Cel", -5, "Cel"},                 {9600, "", 9600, ""},
      {1.5, "", std::nullopt, ""},            {5e12, "", std::nullopt, ""},
      {std::nullopt, "Hz", std::nullopt, ""},
  };
  for (const row& r : rows) {
    const auto got = field_number_of(field("F", "", view::meaning::value, r.number, r.unit));
    // Both sides must agree on whether there is a value before either one is dereferenced.
    ASSERT_EQ(got.has_value(), r.value.has_value()) << r.unit << " " << r.number.value_or(-1);
    if (!got) continue;
    EXPECT_EQ(got->value, *r.value) << r.unit;
    EXPECT_EQ(got->units, r.units);
  }
}

TEST(MibValues, DisplayStringsHoldPrintableAsciiOfAtMost255) {
  // Each byte outside printable ASCII becomes one question mark, so the escape and the byte b3 are
  // replaced and the text keeps its length.
  EXPECT_EQ(text_value("OK\x1b[2J\xb3").text, "OK?[2J?");
  EXPECT_EQ(text_value(std::string(300, 'x')).text.size(), 255u);
  // A gauge stays at its largest value, 4294967295, where the counter above wraps.
  EXPECT_EQ(gauge_value(1ULL << 40).number, 4294967295LL);
}

// Sequence and time are the same for each event made here; the expectations below look at neither.
view::event event_of(view::event_kind kind, std::string device, std::string field, std::string before,
                     std::string after, std::string text) {
  return {0, 1798975928000, kind, std::move(device), std::move(field), std::move(before), std::move(after),
          std::move(text)};
}

TEST(Notifications, OnlyWhatAManagerIsToldAndWhatEachSays) {
  using k = view::event_kind;
  EXPECT_FALSE(notification_of(event_of(k::field_changed, "A", "UCF", "1", "2", "")));
  // A fault turning to cleared arrives as fault_changed and is not told, while a new fault has a
  // kind of its own, which is.
  EXPECT_FALSE(notification_of(event_of(k::fault_changed, "A", "HPA", "fault", "cleared", "")));
  EXPECT_FALSE(notification_of(event_of(k::polling_paused, "", "", "none", "edit", "")));

  const auto fault = notification_of(event_of(k::fault, "A", "HPA", "ok", "fault", "HPA:  High Power Amplifier fault"));
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->kind, notification_kind::fault);
  EXPECT_EQ(fault->item, "HPA");
  EXPECT_EQ(fault->text, "HPA:  High Power Amplifier fault");

  // The sentence is made from the field and the units before and after. The event's own text
  // carries the path's mode and does not appear in it.
  const auto path = notification_of(event_of(k::path_switched, "switch", "uplink", "A", "B", "AUTO"));
  ASSERT_TRUE(path);
  EXPECT_EQ(path->text, "uplink switched from unit A to unit B");
  EXPECT_EQ(path->path_unit, "B");

  const auto port = notification_of(event_of(k::port_lost, "", "", "", "", "serial port /dev/ttyUSB0"));
  ASSERT_TRUE(port);
  EXPECT_EQ(port->kind, notification_kind::port_lost);
  // The port belongs to no unit, so the device stays empty.
  EXPECT_TRUE(port->device.empty());
}

TEST(Notifications, NumberedWithoutGapAndTheLastThousandKept) {
  notification_log log;
  for (int i = 0; i < 1005; ++i) log.add(*notification_of(event_of(view::event_kind::device_lost, "B", "", "", "", "x")));
  EXPECT_EQ(log.last_number(), 1005u);
  ASSERT_EQ(log.entries().size(), 1000u);
  // 1005 added and 1000 kept means that 1 to 5 were dropped; the numbers of the rest do not shift.
  EXPECT_EQ(log.entries().front().number, 6u);
  EXPECT_EQ(log.entries().back().number, 1005u);

  // The log table holds each under its number; the oldest dropped ones are gone.
  subtree s;
  s.log = log;
  const mib_image image = s.image();
  EXPECT_EQ(number_at(image, arcs({1, 7, 1, 2, 1005})), 2);  // deviceLost
  EXPECT_EQ(number_at(image, arcs({1, 7, 1, 4, 6})), 3);     // unit B
  EXPECT_EQ(image.find(arcs({1, 7, 1, 2, 5})), nullptr);
  EXPECT_EQ(number_at(image, arcs({1, 1, 17, 0})), 1005);
}

TEST(Notifications, VarbindsCarryTheNumberFirstThenTheLogRowsCells) {
  notification_log log;
  // Takes number 1, so that the notification under test is number 2 and its rows cannot be
  // mistaken for the first ones.
  log.add(*notification_of(event_of(view::event_kind::device_lost, "B", "", "", "", "No Communication")));
  const notification& n = log.add(*notification_of(
      event_of(view::event_kind::path_switched, "switch", "downlink", "A", "B", "AUTO")));
  const std::vector<mib_entry> varbinds = notification_varbinds(n);
  ASSERT_EQ(varbinds.size(), 6u);
  EXPECT_EQ(varbinds[0].name, arcs({1, 8, 1, 0}));
  EXPECT_EQ(varbinds[0].value.number, 2);
  EXPECT_EQ(varbinds[1].name, arcs({1, 7, 1, 4, 2}));  // device: the switch unit
  EXPECT_EQ(varbinds[1].value.number, 1);
  EXPECT_EQ(varbinds[2].name, arcs({1, 7, 1, 5, 2}));
  EXPECT_EQ(varbinds[2].value.text, "downlink");
  EXPECT_EQ(varbinds[3].name, arcs({1, 7, 1, 6, 2}));
  // The last arc is the path's index here, the downlink being the second path; that the
  // notification's number is 2 as well is a coincidence.
  EXPECT_EQ(varbinds[4].name, arcs({1, 5, 1, 3, 2}));  // the downlink's unit: unitB
  EXPECT_EQ(varbinds[4].value.number, 3);
  EXPECT_EQ(varbinds[5].name, arcs({1, 5, 1, 4, 2}));  // automatic
  EXPECT_EQ(varbinds[5].value.number, 2);
  // The kinds of notification stand under branch 0 of the root, while the cells stand under branch
  // 1.
  EXPECT_EQ(notification_oid(n.kind), arcs({0, 4}));
}

}  // namespace
}  // namespace tarvok::snmp
