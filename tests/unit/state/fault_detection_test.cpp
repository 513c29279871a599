/*
 * Checks how the four status characters of a PACFS answer become fault texts, latches and records
 * of new faults. The decoders update the state in place and return just the faults that are new,
 * which recording_logger collects for comparison. The tests go from the transition table of one
 * field to the mapping of bits to fields, then to clearing and incomplete answers. A latch
 * remembers a fault that has gone: good answers show "OK*" until clear_fault_latches drops the
 * latch, and "OK " after that.
 */
#include "state/fault_detection.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "state/field_tables.h"

namespace tarvok::state {
namespace {

// Every new fault the decoders returned, in order.
struct recording_logger {
  std::vector<std::pair<std::string, std::string>> records;
  void take(const new_faults& found) {
    for (const new_fault& f : found) records.emplace_back(std::string(f.equipment), std::string(f.fault_text));
  }
};

// Four status characters with only bit 0x08 set (nothing to report), then `code`
// at `character`.
std::string pacfs(const std::string& address, std::size_t character = 0, unsigned code = 0x08) {
  std::string chars(4, '\x08');
  // The index is not checked, so `character` must be 0 to 3. `code` replaces the whole character,
  // which is why callers include 0x08 in it.
  chars[character] = static_cast<char>(code);
  return ">" + address + "/PACFS_" + chars + "\r]";
}

enum class report { ok, fault, not_available };

// Uses the HPA bits of the second character, 0x04 for the fault and 0x40 for not available; both
// land in unit field 13.
std::string hpa_report(report r) {
  if (r == report::fault) return pacfs("11", 1, 0x08 | 0x04);
  if (r == report::not_available) return pacfs("11", 1, 0x08 | 0x40);
  return pacfs("11");
}

// Not available keeps the latch. A fault is new, and so latched and logged, unless the text is
// already "FLT"; "FLT" without a latch, as after a clear, stays unlatched. A good report gives
// "OK*" with a latch and "OK " without, except that "N/A" stays until a fault replaces it.
TEST(StateFaultDetection, FaultFieldStateTable) {
  struct transition {
    std::string text;
    bool latch;
    report r;
    std::string next_text;
    bool next_latch;
    bool logged;
  };
  const std::vector<transition> cases = {
      {"XXX", false, report::ok, "OK ", false, false},
      {"XXX", false, report::fault, "FLT", true, true},
      {"XXX", false, report::not_available, "N/A", false, false},
      {"OK ", false, report::ok, "OK ", false, false},
      {"OK ", false, report::fault, "FLT", true, true},
      {"OK ", false, report::not_available, "N/A", false, false},
      {"FLT", true, report::ok, "OK*", true, false},
      {"FLT", true, report::fault, "FLT", true, false},
      {"FLT", true, report::not_available, "N/A", true, false},
      {"OK*", true, report::ok, "OK*", true, false},
      {"OK*", true, report::fault, "FLT", true, true},
      {"OK*", true, report::not_available, "N/A", true, false},
      {"OK*", false, report::ok, "OK ", false, false},
      {"OK*", false, report::fault, "FLT", true, true},
      {"OK*", false, report::not_available, "N/A", false, false},
      {"FLT", false, report::ok, "OK ", false, false},
      {"FLT", false, report::fault, "FLT", false, false},
      {"FLT", false, report::not_available, "N/A", false, false},
      {"N/A", false, report::ok, "N/A", false, false},
      {"N/A", true, report::ok, "N/A", true, false},
      {"N/A", false, report::fault, "FLT", true, true},
      {"N/A", true, report::fault, "FLT", true, true},
      {"N/A", false, report::not_available, "N/A", false, false},
      {"N/A", true, report::not_available, "N/A", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" latch " << c.latch << " report " << static_cast<int>(c.r));
    device_state s = make_device_state();
    field_entry& hpa = s.status_fields[unit_a][13];
    hpa.value = c.text;
    hpa.fault_latch = c.latch;
    // Starts true so that the check below can see it drop: shown must be cleared exactly when the
    // text changes.
    hpa.shown = true;
    recording_logger log;
    log.take(decode_unit_faults(s, hpa_report(c.r), unit_a, link::request::unit_a_pacfs));
    EXPECT_EQ(hpa.value, c.next_text);
    EXPECT_EQ(hpa.fault_latch, c.next_latch);
    EXPECT_EQ(hpa.shown, hpa.value == c.text);
    // Ends the test on a mismatch, since records[0] below needs an entry.
    ASSERT_EQ(log.records.size(), c.logged ? 1u : 0u);
    if (c.logged) {
      EXPECT_EQ(log.records[0].first, "Unit A");
      EXPECT_EQ(log.records[0].second, "HPA:  High Power Amplifier fault");
    }
  }
}

// One bit of one status character and the field it should reach. The text is the expected record,
// left empty for not-available cases because they log nothing.
struct bit_case {
  int unit;
  std::size_t character;
  unsigned bit;
  int field;
  std::string text;
};

// Decodes into a fresh state and checks the unit's whole fault range: the named field has the
// expected text and the others "OK ", so a bit that also reaches a neighbour fails.
void expect_only_field_reports(const bit_case& c, const std::string& answer, const std::string& expected) {
  device_state s = make_device_state();
  recording_logger log;
  if (c.unit == switch_unit) {
    log.take(decode_switch_faults(s, answer));
  } else {
    // The request type supplies the equipment name in the record, so it has to match the unit.
    log.take(decode_unit_faults(s, answer, c.unit, c.unit == unit_a ? link::request::unit_a_pacfs : link::request::unit_b_pacfs));
  }
  // Fault fields start at 10 for the switch unit and at 8 for the transceivers.
  const int first = c.unit == switch_unit ? 10 : 8;
  for (int f = first; f < status_field_count; ++f) {
    EXPECT_EQ(s.status_fields[c.unit][f].value, f == c.field ? expected : "OK ") << "field " << f;
  }
  if (expected == "FLT") {
    ASSERT_EQ(log.records.size(), 1u);
    const std::string equipment = c.unit == switch_unit ? "CPX" : c.unit == unit_a ? "Unit A" : "Unit B";
    EXPECT_EQ(log.records[0].first, equipment);
    EXPECT_EQ(log.records[0].second, c.text);
  } else {
    EXPECT_TRUE(log.records.empty());
  }
}

// A character carries up to three fault bits, so field = first + 3 * character + bit position.
// Switch character 2 with 0x04 gives 10 + 6 + 2 = 18, and unit character 1 with 0x04 gives 8 + 3 +
// 2 = 13.
TEST(StateFaultDetection, EachFaultBitReachesItsFieldAndText) {
  const std::vector<bit_case> cases = {
      {switch_unit, 0, 0x01, 10, "XVA:  Input Power Unit A"},
      {switch_unit, 0, 0x02, 11, "XVB:  Input Power Unit B"},
      {switch_unit, 0, 0x04, 12, "P05:  Internal +5 volt power"},
      {switch_unit, 1, 0x01, 13, "P32:  Internal +32 volt power"},
      {switch_unit, 1, 0x02, 14, "ULA:  Uplink Fault on Unit A"},
      {switch_unit, 1, 0x04, 15, "ULB:  Uplink Fault on Unit B"},
      {switch_unit, 2, 0x01, 16, "ULS:  Uplink Switch Ambiguity"},
      {switch_unit, 2, 0x02, 17, "DLA:  Downlink Fault on Unit A"},
      {switch_unit, 2, 0x04, 18, "DLB:  Downlink Fault on Unit B"},
      {switch_unit, 3, 0x01, 19, "DLS:  Downlink Switch Ambiguity"},
      {unit_a, 0, 0x01, 8, "RST:  Unit experienced a Restart"},
      {unit_a, 0, 0x02, 9, " UL:  Uplink Fault"},
      {unit_a, 0, 0x04, 10, " DL:  Downlink Fault"},
      {unit_a, 1, 0x01, 11, "PS5:  Internal +5 volt power"},
      {unit_a, 1, 0x02, 12, "P12:  Internal +12 volt power"},
      {unit_a, 1, 0x04, 13, "HPA:  High Power Amplifier fault"},
      {unit_b, 2, 0x01, 14, "LNA:  Low Noise Amplifier fault"},
      {unit_b, 2, 0x02, 15, "ULD:  Up Conv. LO Lock Detect"},
      {unit_b, 2, 0x04, 16, "DLD:  Dn Conv. LO Lock Detect"},
      {unit_b, 3, 0x01, 17, "ILD:  IF LO Lock Detect"},
      {unit_b, 3, 0x02, 18, "UCM:  Up Conv. Module"},
      {unit_b, 3, 0x04, 19, "DCM:  Dn Conv. Module"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Unit B cases also send address 11, because the row comes from the unit argument and not from
    // the address.
    const std::string address = c.unit == switch_unit ? "10" : "11";
    expect_only_field_reports(c, pacfs(address, c.character, 0x08 | c.bit), "FLT");
  }
}

// The not-available bit is the field's fault bit shifted left by four: switch field 14 has 0x02
// for the fault and 0x20 here.
TEST(StateFaultDetection, EachNotAvailableBitReachesItsField) {
  const std::vector<bit_case> cases = {
      {switch_unit, 1, 0x20, 14, ""}, {switch_unit, 1, 0x40, 15, ""}, {switch_unit, 2, 0x10, 16, ""},
      {switch_unit, 2, 0x20, 17, ""}, {switch_unit, 2, 0x40, 18, ""}, {switch_unit, 3, 0x10, 19, ""},
      {unit_a, 0, 0x20, 9, ""},       {unit_a, 0, 0x40, 10, ""},      {unit_a, 1, 0x40, 13, ""},
      {unit_b, 2, 0x10, 14, ""},      {unit_b, 2, 0x20, 15, ""},      {unit_b, 2, 0x40, 16, ""},
      {unit_b, 3, 0x20, 18, ""},      {unit_b, 3, 0x40, 19, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unit << " field " << c.field);
    expect_only_field_reports(c, pacfs("10", c.character, 0x08 | c.bit), "N/A");
  }
}

TEST(StateFaultDetection, NotAvailableWinsOverTheFaultBit) {
  device_state s = make_device_state();
  recording_logger log;
  log.take(decode_unit_faults(s, pacfs("11", 1, 0x08 | 0x40 | 0x04), unit_a, link::request::unit_a_pacfs));
  EXPECT_EQ(s.status_fields[unit_a][13].value, "N/A");
  EXPECT_TRUE(log.records.empty());
}

TEST(StateFaultDetection, LatchesThroughClearFaults) {
  device_state s = make_device_state();
  recording_logger log;
  const std::string fault = pacfs("12", 1, 0x08 | 0x04);
  const std::string good = pacfs("12");
  field_entry& hpa = s.status_fields[unit_b][13];

  log.take(decode_unit_faults(s, fault, unit_b, link::request::unit_b_pacfs));
  log.take(decode_unit_faults(s, fault, unit_b, link::request::unit_b_pacfs));
  ASSERT_EQ(log.records.size(), 1u);  // a lasting fault is recorded once
  EXPECT_EQ(log.records[0].first, "Unit B");
  // The latch goes while the fault still stands. "FLT" remains, so a further fault report would
  // not count as new.
  clear_fault_latches(s);
  EXPECT_FALSE(hpa.fault_latch);
  EXPECT_EQ(hpa.value, "FLT");  // the clear changes no text
  log.take(decode_unit_faults(s, good, unit_b, link::request::unit_b_pacfs));
  EXPECT_EQ(hpa.value, "OK ");  // cleared while F6 was pressed: no "OK*"
  EXPECT_EQ(log.records.size(), 1u);
}

TEST(StateFaultDetection, ClearFaultLatchesTouchesOnlyFaultFields) {
  device_state s = make_device_state();
  // Latches are set on every field, including those that hold no faults, so that the lower bound
  // of the clear can be seen for each unit.
  for (auto& row : s.status_fields) {
    for (auto& e : row) e.fault_latch = true;
  }
  clear_fault_latches(s);
  for (int u = 0; u < unit_count; ++u) {
    const int first = u == switch_unit ? 10 : 8;
    for (int f = 0; f < status_field_count; ++f) EXPECT_EQ(s.status_fields[u][f].fault_latch, f < first) << u << "," << f;
  }
}

// An error leaves "XXX". 0x09 is 0x08 | 0x01, and as the second character is absent, field 13 is
// not touched.
TEST(StateFaultDetection, ErrorAndShortAnswers) {
  device_state s = make_device_state();
  recording_logger log;
  log.take(decode_switch_faults(s, ">10/PACFS_?1 UNKNOWN COMMAND\r]"));
  EXPECT_EQ(s.status_fields[switch_unit][10].value, "XXX");
  log.take(decode_switch_faults(s, ">10/PACFS_\x09"));  // one character: XVA fault only
  EXPECT_EQ(s.status_fields[switch_unit][10].value, "FLT");
  EXPECT_EQ(s.status_fields[switch_unit][13].value, "XXX");
  EXPECT_EQ(log.records.size(), 1u);
}

// The request type wins over the unit argument, which decides when the request is none.
TEST(StateFaultDetection, EquipmentByRequestType) {
  EXPECT_EQ(fault_equipment(link::request::switch_pacfs, switch_unit), "CPX");
  EXPECT_EQ(fault_equipment(link::request::unit_a_pacfs, unit_b), "Unit A");
  EXPECT_EQ(fault_equipment(link::request::unit_b_pacfs, unit_a), "Unit B");
  EXPECT_EQ(fault_equipment(link::request::none, unit_b), "Unit B");
}

}  // namespace
}  // namespace tarvok::state
