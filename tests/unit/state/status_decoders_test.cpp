/*
 * Checks the decoders for operating (PACOS), maintenance (PACMS) and equipment (ET) answers of the
 * switch unit and the transceivers. Operating and maintenance values are hex characters at fixed
 * places, so an answer that breaks off fills just the fields it reaches. The switch unit's
 * operating answer also carries the transceivers' addresses and line settings, which pass on into
 * their comm fields. An equipment answer instead sets a unit's status text and no_comm, and may
 * request a refresh of the edit.
 */
#include "state/status_decoders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/field_tables.h"

namespace tarvok::state {
namespace {

std::string switch_answer(const std::string& mnemonic, const std::string& value) {
  return ">10/" + mnemonic + "_" + value + "\r]";
}

std::string unit_answer(const std::string& mnemonic, const std::string& value) {
  return ">11/" + mnemonic + "_" + value + "\r]";
}

using decoder = void (*)(device_state&, std::string_view);

// These wrappers give the decoders one signature, with unit A bound where a unit is needed, so the
// case table can hold plain function pointers.
void switch_operating(device_state& s, std::string_view a) { decode_switch_operating(s, a); }
void switch_maintenance(device_state& s, std::string_view a) { decode_switch_maintenance(s, a); }
void unit_a_operating(device_state& s, std::string_view a) { decode_unit_operating(s, a, unit_a); }
void unit_a_maintenance(device_state& s, std::string_view a) { decode_unit_maintenance(s, a, unit_a); }

// fields and texts run in parallel: texts[i] is expected in fields[i].
struct decode_case {
  decoder decode;
  std::string answer;
  int unit;
  std::vector<int> fields;
  std::vector<std::string> texts;
};

// Each case starts from the placeholders, so every listed field must be written.
TEST(StateStatusDecoders, AnswersGiveFieldTexts) {
  // The second character holds one bit per field from the lowest up: 5 (0101) gives A, MAN, A,
  // MAN. Bits set in the first character override that with "N/A", so 5F leaves only the two AUTO
  // texts.
  const std::vector<int> positions = {0, 1, 2, 3};
  // One byte per supply, not all on the same scale: FF gives 17.5, 17.5, 9.9 and 54.3, and is an
  // ordinary reading here, not "N/A".
  const std::vector<int> volts = {6, 7, 8, 9};
  // The answer's order is UCF, DCF, UCA, DCA, then a digit for RF and one for SEL. Frequencies
  // count steps of 0.125 from 10000: 84D0 is 34000, so 10000 + 4250 = 14250.000. UCA counts tenths
  // (69 is 105, so 10.5) and DCA halves (0A is 10, so 5.0); all ones mean "N/A". In the last two
  // digits the highest set bit wins: 7 shows "ON" and F shows "3".
  const std::vector<int> operating = {0, 1, 2, 3, 4, 5};  // UCF, RF, UCA, DCF, DCA, SEL
  // The byte minus 50: 00 gives -50, 58 (88) gives 38 and FE (254) gives 204. FF is "N/A".
  const std::vector<int> temperatures = {6, 7};
  const std::vector<decode_case> cases = {
      {switch_operating, switch_answer("PACOS", "050B0C0000"), switch_unit, positions, {"A", "MAN", "A", "MAN"}},
      {switch_operating, switch_answer("PACOS", "F00B0C0000"), switch_unit, positions, {"N/A", "N/A", "N/A", "N/A"}},
      {switch_operating, switch_answer("PACOS", "0F0B0C0000"), switch_unit, positions, {"A", "AUTO", "A", "AUTO"}},
      {switch_operating, switch_answer("PACOS", "000B0C0000"), switch_unit, positions, {"B", "MAN", "B", "MAN"}},
      {switch_operating, switch_answer("PACOS", "0A0B0C0000"), switch_unit, positions, {"B", "AUTO", "B", "AUTO"}},
      {switch_operating, switch_answer("PACOS", "5F0B0C0000"), switch_unit, positions, {"N/A", "AUTO", "N/A", "AUTO"}},
      {switch_maintenance, switch_answer("PACMS", "D0D08196"), switch_unit, volts, {"14.3", "14.3", "5.0", "31.9"}},
      {switch_maintenance, switch_answer("PACMS", "FFFFFFFF"), switch_unit, volts, {"17.5", "17.5", "9.9", "54.3"}},
      {switch_maintenance, switch_answer("PACMS", "00050D01"), switch_unit, volts, {"0.0", "0.3", "0.5", "0.2"}},
      {unit_a_operating, unit_answer("PACOS", "84D03CF0690A42"), unit_a, operating,
       {"14250.000", "ON", "10.5", "11950.000", "5.0", "1"}},
      {unit_a_operating, unit_answer("PACOS", "0000FFFE05FF88"), unit_a, operating,
       {"10000.000", "N/A", "0.5", "18191.750", "N/A", "3"}},
      {unit_a_operating, unit_answer("PACOS", "FFFFFFFFFF0020"), unit_a, operating,
       {"N/A    ", "WRM", "N/A", "N/A    ", "0.0", "NONE"}},
      {unit_a_operating, unit_answer("PACOS", "00000000FEC774"), unit_a, operating,
       {"10000.000", "ON", "25.4", "10000.000", "99.5", "2"}},
      // From 100 dB up the DCA shows in whole dB.
      {unit_a_operating, unit_answer("PACOS", "0000000000C812"), unit_a, operating,
       {"10000.000", "OFF", "0.0", "10000.000", "100", "1"}},
      {unit_a_operating, unit_answer("PACOS", "00000000FFFE3F"), unit_a, operating,
       {"10000.000", "WRM", "N/A", "10000.000", "127", "3"}},
      {unit_a_maintenance, unit_answer("PACMS", "0058"), unit_a, temperatures, {"-50", "38"}},
      {unit_a_maintenance, unit_answer("PACMS", "FF32"), unit_a, temperatures, {"N/A", "0"}},
      {unit_a_maintenance, unit_answer("PACMS", "FEFF"), unit_a, temperatures, {"204", "N/A"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    device_state s = make_device_state();
    c.decode(s, c.answer);
    std::vector<std::string> texts;
    for (int f : c.fields) texts.push_back(s.status_fields[c.unit][f].value);
    EXPECT_EQ(texts, c.texts);
  }
}

// A position keeps its stored text if that passes the new choice's test, even when the two differ.
// The test for "A" accepts the A inside "N/A", so the field stays and counts as shown; the test
// for "AUTO" needs the A in front, so "MAN" is replaced.
TEST(StateSwitchOperating, ChoicesFollowTheSignatureRule) {
  device_state s = make_device_state();
  auto& uls = s.status_fields[switch_unit][0];
  auto& ulm = s.status_fields[switch_unit][1];
  decode_switch_operating(s, switch_answer("PACOS", "F00B0C0000"));
  ASSERT_EQ(uls.value, "N/A");
  decode_switch_operating(s, switch_answer("PACOS", "010B0C0000"));
  EXPECT_EQ(uls.value, "N/A");  // "N/A" passes the "A" test
  EXPECT_TRUE(uls.shown);
  EXPECT_EQ(ulm.value, "MAN");
  decode_switch_operating(s, switch_answer("PACOS", "020B0C0000"));
  EXPECT_EQ(uls.value, "B");
  EXPECT_EQ(ulm.value, "AUTO");  // "MAN" holds an A, but not at the start
  EXPECT_FALSE(ulm.shown);
}

// In 0F0B0C6122 the bytes 0B and 0C are addresses 11 and 12. Then 61 is rate 6 and parity 1 for
// unit A (19200, OD), and 22 gives unit B 2400 and NO.
TEST(StateSwitchOperating, AddressesReachTheUnitsCommFields) {
  device_state s = make_device_state();
  decode_switch_operating(s, switch_answer("PACOS", "0F0B0C6122"));
  EXPECT_EQ(s.status_fields[switch_unit][status_asa].value, "11");
  EXPECT_EQ(s.status_fields[switch_unit][status_asb].value, "12");
  const auto& a = s.comm_fields[unit_a];
  const auto& b = s.comm_fields[unit_b];
  EXPECT_EQ(a[comm_address].value, "11");
  EXPECT_FALSE(a[comm_address].shown);  // copied, shown flag left alone
  EXPECT_EQ(a[comm_baud_rate].value, "19200");
  EXPECT_EQ(a[comm_parity].value, "OD");
  EXPECT_EQ(b[comm_address].value, "12");
  EXPECT_EQ(b[comm_baud_rate].value, "2400 ");
  EXPECT_EQ(b[comm_parity].value, "NO");
}

// The copy is made only when ASA itself changes; otherwise the next poll would overwrite an
// address programmed in between.
TEST(StateSwitchOperating, UnchangedAddressLeavesTheCommAddressAlone) {
  device_state s = make_device_state();
  decode_switch_operating(s, switch_answer("PACOS", "0F0B0C0000"));
  s.comm_fields[unit_a][comm_address].value = "99";  // reprogrammed meanwhile
  decode_switch_operating(s, switch_answer("PACOS", "0F0B0C0000"));
  EXPECT_EQ(s.comm_fields[unit_a][comm_address].value, "99");
}

// In 73 both digits lie outside the rates 0 to 6 and the parities 0 to 2, so the texts stay. After
// 30 the answer ends before unit B's pair, so only unit A's settings change.
TEST(StateSwitchOperating, LineSettingsOutOfRangeOrMissingKeepTheirTexts) {
  struct line_case {
    std::string value;
    std::string baud_a, parity_a, baud_b, parity_b;
  };
  const std::vector<line_case> cases = {
      {"0F0B0C", "XXXX ", "XX", "XXXX ", "XX"},  // six characters: fields 0 to 5 only
      {"0F0B0C73", "XXXX ", "XX", "XXXX ", "XX"},
      {"0F0B0C5041", "300  ", "EV", "600  ", "OD"},
      {"0F0B0C30", "1200 ", "EV", "XXXX ", "XX"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    device_state s = make_device_state();
    decode_switch_operating(s, switch_answer("PACOS", c.value));
    EXPECT_EQ(s.status_fields[switch_unit][status_asb].value, "12");
    EXPECT_EQ(s.comm_fields[unit_a][comm_baud_rate].value, c.baud_a);
    EXPECT_EQ(s.comm_fields[unit_a][comm_parity].value, c.parity_a);
    EXPECT_EQ(s.comm_fields[unit_b][comm_baud_rate].value, c.baud_b);
    EXPECT_EQ(s.comm_fields[unit_b][comm_parity].value, c.parity_b);
  }
}

// The two characters 05 fill the switch positions; the answer ends before the addresses, so ASA
// stays "XXX".
TEST(StateSwitchOperating, ErrorAndShortAnswersChangeOnlyWhatTheyHold) {
  device_state s = make_device_state();
  decode_switch_operating(s, switch_answer("PACOS", "?1 UNKNOWN COMMAND"));
  EXPECT_EQ(s.status_fields[switch_unit][0].value, "X  ");
  decode_switch_operating(s, ">10/PACOS_05]");
  EXPECT_EQ(s.status_fields[switch_unit][0].value, "A");
  EXPECT_EQ(s.status_fields[switch_unit][status_asa].value, "XXX");
}

// The answer carries address 11, yet row B is filled, because the unit argument picks the row.
TEST(StateUnitOperating, RowFollowsThePolledUnit) {
  device_state s = make_device_state();
  decode_unit_operating(s, unit_answer("PACOS", "84D03CF0690A42"), unit_b);
  EXPECT_EQ(s.status_fields[unit_b][0].value, "14250.000");
  EXPECT_EQ(s.status_fields[unit_a][0].value, "XXXXX.XXX");
}

TEST(StateUnitOperating, RepeatedAnswerSetsShownAndChangesNothing) {
  device_state s = make_device_state();
  const std::string answer = unit_answer("PACOS", "84D03CF0690A42");
  decode_unit_operating(s, answer, unit_a);
  // A copy and not a reference, so the second call cannot alter what it is compared with.
  const status_row before = s.status_fields[unit_a];
  decode_unit_operating(s, answer, unit_a);
  for (int f = 0; f <= 5; ++f) {
    EXPECT_EQ(s.status_fields[unit_a][f].value, before[f].value);
    EXPECT_TRUE(s.status_fields[unit_a][f].shown) << f;
  }
}

// taken and texts are indexed by unit: switch unit, unit A, unit B. no_comm is expected to be the
// opposite of taken.
struct equipment_case {
  std::string name;
  std::string answer;
  std::array<bool, unit_count> taken;
  std::array<std::string, unit_count> texts;
  bool refresh;
};

// A unit's text stands between its "- " and the carriage return or "]", and "NONE" counts as no
// text. The refresh request goes with the switch unit's own text, so it is set even when neither
// transceiver is listed.
TEST(StateEquipment, SwitchUnitAnswer) {
  const std::string none = "No Communication";
  const std::vector<equipment_case> cases = {
      {"both units", ">10/ET_- CPX-880 V1.0\rA - MVX-7700 V2.10\rB - MVX-7700 V2.10\r]",
       {true, true, true}, {"CPX-880 V1.0", "MVX-7700 V2.10", "MVX-7700 V2.10"}, true},
      {"unit B silent", ">10/ET_- CPX-880 V1.0\rA - MVX-7700 V2.10\rB - NONE\r]",
       {true, true, false}, {"CPX-880 V1.0", "MVX-7700 V2.10", none}, true},
      {"no unit lines, no carriage return", ">10/ET_- CPX-880 V1.0]",
       {true, false, false}, {"CPX-880 V1.0", none, none}, true},
      {"no marks at all", ">10/ET_CPX 880 V1.0\r]", {false, false, false}, {none, none, none}, false},
      {"thirteen characters", ">10/ET_- CPX]", {false, false, false}, {none, none, none}, false},
      {"error", ">10/ET_?2 VALUE OUT OF RANGE\r]", {false, false, false}, {none, none, none}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    device_state s = make_device_state();
    const equipment_update update = decode_switch_equipment(s, c.answer);
    EXPECT_EQ(s.refresh_edit_request, c.refresh);
    for (int u = 0; u < unit_count; ++u) {
      EXPECT_EQ(update.taken[u], c.taken[u]) << u;
      EXPECT_EQ(s.units[u].no_comm, !c.taken[u]) << u;
      EXPECT_EQ(s.units[u].status_text, c.texts[u]) << u;
    }
  }
}

// In a unit's own answer the text follows the "_" directly, without a "- " mark.
TEST(StateEquipment, UnitAnswer) {
  device_state s = make_device_state();
  auto update = decode_unit_equipment(s, ">12/ET_MVX-7700 V2.10\r]", unit_b);
  EXPECT_TRUE(update.taken[unit_b]);
  EXPECT_EQ(s.units[unit_b].status_text, "MVX-7700 V2.10");
  EXPECT_FALSE(s.units[unit_b].no_comm);
  EXPECT_FALSE(s.refresh_edit_request);  // only unit A asks for it

  update = decode_unit_equipment(s, ">11/ET_MVX-7700 V2.10 WITH A LONG TAIL\r]", unit_a);
  EXPECT_TRUE(update.taken[unit_a]);
  EXPECT_EQ(s.units[unit_a].status_text, "MVX-7700 V2.10 WIT");  // cut to 18
  EXPECT_TRUE(s.refresh_edit_request);

  // A new state, because unit A's no_comm was already cleared in the other one and the checks
  // below need it still true.
  device_state fresh = make_device_state();
  for (const char* answer : {">11/ET_MVX]", ">11/ETMVX-7700 V2.10\r]"}) {  // too short; no value part
    update = decode_unit_equipment(fresh, answer, unit_a);
    EXPECT_FALSE(update.taken[unit_a]) << answer;
    EXPECT_TRUE(fresh.units[unit_a].no_comm) << answer;
  }
}

}  // namespace
}  // namespace tarvok::state
