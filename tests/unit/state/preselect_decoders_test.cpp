/*
 * Checks how a SEL answer fills the three pre-selects of a unit and how a PGM answer sets that
 * unit's three programmed flags. Both decoders split one line into numbered sections and write
 * what they find, so a missing section keeps its old contents. preselect_field(k, m) turns a
 * pre-select number from 1 to 3 and a member into the table index, and preselect_texts reads the
 * members back in that order. The PROG/CLR member stays outside the decoding.
 */
#include "state/preselect_decoders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/field_tables.h"

namespace tarvok::state {
namespace {

const std::string set_1 = "UCF=14250.000\rDCF=11950.000\rUCA=10.5\rDCA=5.0\r";
const std::string set_3 = "UCF=14125.000\rDCF=11825.000\rUCA=12.0\rDCA=6.5\r";

std::string sel(const std::string& body) { return ">7/SEL_" + body + "]"; }

// Texts of fields +1 to +5 of pre-select k.
std::vector<std::string> preselect_texts(const device_state& s, int unit, int k) {
  std::vector<std::string> texts;
  // The third text is the blank one between DCF and UCA, which is why the lists have five entries
  // for four values.
  for (int m = preselect_ucf; m <= preselect_dca; ++m) texts.push_back(s.preselect_fields[unit][preselect_field(k, m)].value);
  return texts;
}

// Texts of a fresh state, which an absent section leaves in place.
const std::vector<std::string> unknown = {"XXXXX.XXX", "XXXXX.XXX", "   ", "XX.X", "XX.X"};
// What "None" writes. It differs from the placeholders in four of the five texts, so an empty
// pre-select can be told from one not reached.
const std::vector<std::string> empty = {"      ", "      ", "   ", "  ", "  "};

// The marks " 2" and " 3" include the space, so the 2 in "14250.000" starts no section. Values
// found before a line breaks off are kept: with "DC" at the end, UCA reads 10.5 and DCA stays
// "XX.X".
TEST(StatePreselects, AnswersFillTheThreePreselects) {
  struct preselect_case {
    std::string name;
    std::string answer;
    std::vector<std::string> first, second, third;
  };
  const std::vector<preselect_case> cases = {
      {"second empty", sel("1 " + set_1 + " 2 None\r 3 " + set_3),
       {"14250.000", "11950.000", "   ", "10.5", "5.0"}, empty, {"14125.000", "11825.000", "   ", "12.0", "6.5"}},
      {"all empty", sel("1 None\r 2 None\r 3 None\r"), empty, empty, empty},
      {"one-character attenuation padded", sel("1 UCF=10000.000\rDCF=10000.000\rUCA=5\rDCA=0\r 2 None\r 3 None\r"),
       {"10000.000", "10000.000", "   ", "5 ", "0 "}, empty, empty},
      {"no \" 3\"", sel("1 " + set_1 + " 2 None\r"), {"14250.000", "11950.000", "   ", "10.5", "5.0"}, empty, unknown},
      {"no \" 2\"", sel("1 None\r"), empty, unknown, unknown},
      {"no C", sel("1 UCF=14250.000\rDCF=11950.000\r 2 None\r 3 None\r"),
       {"14250.000", "11950.000", "   ", "XX.X", "XX.X"}, empty, empty},
      {"nothing after the last mark", sel("1 UCF=14250.000\rDCF=11950.000\rUCA=10.5\rDC"),
       {"14250.000", "11950.000", "   ", "10.5", "XX.X"}, unknown, unknown},
      {"error", ">7/SEL_?4 NOT PROGRAMMED\r]", unknown, unknown, unknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    device_state s = make_device_state();
    decode_preselects(s, c.answer, unit_a);
    EXPECT_EQ(preselect_texts(s, unit_a, 1), c.first);
    EXPECT_EQ(preselect_texts(s, unit_a, 2), c.second);
    EXPECT_EQ(preselect_texts(s, unit_a, 3), c.third);
    EXPECT_EQ(preselect_texts(s, unit_b, 1), unknown);
  }
}

// The new "5" is compared before it is padded, so it differs from the stored "5 " and clears shown
// again; "5.0" needs no padding and matches.
TEST(StatePreselects, RepeatedAnswerRedrawsOnlyThePaddedAttenuations) {
  device_state s = make_device_state();
  const std::string answer = sel("1 UCF=14250.000\rDCF=11950.000\rUCA=5\rDCA=5.0\r 2 None\r 3 None\r");
  decode_preselects(s, answer, unit_b);
  decode_preselects(s, answer, unit_b);
  const auto& row = s.preselect_fields[unit_b];
  EXPECT_TRUE(row[preselect_field(1, preselect_ucf)].shown);
  EXPECT_FALSE(row[preselect_field(1, preselect_uca)].shown);  // "5" against the stored "5 "
  EXPECT_EQ(row[preselect_field(1, preselect_uca)].value, "5 ");
  EXPECT_TRUE(row[preselect_field(1, preselect_dca)].shown);
  for (int m = preselect_ucf; m <= preselect_dca; ++m) EXPECT_TRUE(row[preselect_field(2, m)].shown) << m;
}

TEST(StatePreselects, ProgClrIsNeverTouched) {
  device_state s = make_device_state();
  s.preselect_fields[unit_a][preselect_field(2, preselect_prog_clr)].value = "PROG";
  decode_preselects(s, sel("1 None\r 2 " + set_3 + " 3 None\r"), unit_a);
  EXPECT_EQ(s.preselect_fields[unit_a][preselect_field(2, preselect_prog_clr)].value, "PROG");
  // Proves that section 2 was decoded while its PROG/CLR text stayed.
  EXPECT_EQ(s.preselect_fields[unit_a][preselect_field(2, preselect_ucf)].value, "14125.000");
}

// Fresh flags are false, so a "NO" and a flag left alone look the same here; the next test starts
// from true to tell them apart.
TEST(StateProgrammed, FlagsBySection) {
  struct programmed_case {
    std::string answer;
    int unit;
    std::array<bool, 3> flags;
  };
  const std::vector<programmed_case> cases = {
      {">11/PGM_1 YES 2 NO 3 YES\r]", unit_a, {true, false, true}},
      {">11/PGM_1 NO 2 YES 3 NO\r]", unit_b, {false, true, false}},
      // An address holding a 2 moves the section boundary: section 2 starts in the address.
      {">12/PGM_1 YES 2 YES 3 NO\r]", unit_b, {true, true, false}},
      {">11/PGM_1 NO 2 YES\r]", unit_a, {false, true, false}},  // no "3": the third flag stays
      {">11/PGM_?1 UNKNOWN COMMAND\r]", unit_a, {false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    device_state s = make_device_state();
    decode_programmed(s, c.answer, c.unit);
    EXPECT_EQ(s.units[c.unit].preset_programmed, c.flags);
  }
}

// Only section 1 is present: its "NO" clears the first flag, and the other two keep true.
TEST(StateProgrammed, MissingSectionKeepsItsFlag) {
  device_state s = make_device_state();
  s.units[unit_a].preset_programmed = {true, true, true};
  decode_programmed(s, ">11/PGM_1 NO\r]", unit_a);
  EXPECT_EQ(s.units[unit_a].preset_programmed, (std::array<bool, 3>{false, true, true}));
}

}  // namespace
}  // namespace tarvok::state
