/*
 * Feeds single answers to decode_comm_value and checks the texts and flags it leaves in
 * device_state. The caller names the unit and field; the value after the "_" is fitted to the
 * field and compared with the stored text. A changed text can also reach the switch unit's status
 * record or a unit's lock flag, while a repeated one leaves both alone. Unit or field numbers
 * without a decoder change no text.
 */
#include "state/comm_decoders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/field_tables.h"

namespace tarvok::state {
namespace {

// The option fields RSW, LFE and LPE turn a "?5 NOT INSTALLED" error into "N/A"; other errors keep
// the placeholder. RSW is five wide, so "DEP" gains two spaces, and "1234" loses its last digit in
// the three-wide address.
TEST(StateCommValue, AnswersGiveFieldTexts) {
  struct comm_case {
    std::string answer;
    int unit;
    int field;
    std::string text;
  };
  const std::vector<comm_case> cases = {
      {">10/ASR_10\r]", switch_unit, comm_address, "10"},
      {">10/BR_19200\r]", switch_unit, comm_baud_rate, "19200"},
      {">11/PS_OD\r]", unit_a, comm_parity, "OD"},
      {">12/LM_LK\r]", unit_b, comm_lock, "LK"},
      {">11/RFJ_OFF\r]", unit_a, comm_rfj, "OFF"},
      {">11/RSW_DEP\r]", unit_a, comm_rsw, "DEP  "},
      {">11/RSW_INDEP\r]", unit_a, comm_rsw, "INDEP"},
      {">12/LFE_ON\r]", unit_b, comm_lfe, "ON"},
      {">12/XFE_OFF\r]", unit_b, comm_xfe, "OFF"},
      {">11/RSW_?5 NOT INSTALLED\r]", unit_a, comm_rsw, "N/A"},
      {">11/LFE_?5 NOT INSTALLED\r]", unit_a, comm_lfe, "N/A"},
      {">11/LPE_?5 NOT INSTALLED\r]", unit_a, comm_lpe, "N/A"},
      {">11/XFE_?5 NOT INSTALLED\r]", unit_a, comm_xfe, "XXX"},    // not an option field
      {">11/LPE_?3 UNIT LOCKED\r]", unit_a, comm_lpe, "XXX"},      // another error: no change
      {">10/BR_9600 \r]", switch_unit, comm_baud_rate, "9600 "},
      {">10/BR_4800]", switch_unit, comm_baud_rate, "4800"},       // no carriage return
      {">10/ASR_1234\r]", switch_unit, comm_address, "123"},       // cut to the field
      {">10/ASR]", switch_unit, comm_address, "X  "},              // no "_": nothing to read
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    device_state s = make_device_state();
    decode_comm_value(s, c.answer, c.unit, c.field);
    EXPECT_EQ(s.comm_fields[c.unit][c.field].value, c.text);
  }
}

// The first answer turns "XXX" into "N/A"; the second finds the same text, and that match sets
// shown.
TEST(StateCommValue, NotInstalledTwiceIsUnchanged) {
  device_state s = make_device_state();
  decode_comm_value(s, ">11/LFE_?5 NOT INSTALLED\r]", unit_a, comm_lfe);
  decode_comm_value(s, ">11/LFE_?5 NOT INSTALLED\r]", unit_a, comm_lfe);
  EXPECT_TRUE(s.comm_fields[unit_a][comm_lfe].shown);
}

TEST(StateCommValue, TransceiverAddressFollowsIntoTheSwitchUnitsRecord) {
  device_state s = make_device_state();
  // Set beforehand to prove that the copy replaces the text without clearing shown.
  s.status_fields[switch_unit][status_asb].shown = true;
  decode_comm_value(s, ">12/AS_42\r]", unit_b, comm_address);
  EXPECT_EQ(s.comm_fields[unit_b][comm_address].value, "42");
  EXPECT_EQ(s.status_fields[switch_unit][status_asb].value, "42");
  EXPECT_TRUE(s.status_fields[switch_unit][status_asb].shown);
  EXPECT_EQ(s.status_fields[switch_unit][status_asa].value, "XXX");

  s.status_fields[switch_unit][status_asb].value = "7";  // unchanged answer: record left alone
  decode_comm_value(s, ">12/AS_42\r]", unit_b, comm_address);
  EXPECT_EQ(s.status_fields[switch_unit][status_asb].value, "7");

  // Only a transceiver's address is copied, so the switch unit's own address leaves ASA at its
  // placeholder.
  decode_comm_value(s, ">10/ASR_9\r]", switch_unit, comm_address);
  EXPECT_EQ(s.status_fields[switch_unit][status_asa].value, "XXX");
}

// The flag is written only when the lock text changes, so a repeated "LK" cannot undo a value set
// elsewhere. "EN" must come between before "LK" locks again.
TEST(StateCommValue, LockFlagChangesOnlyWithTheText) {
  device_state s = make_device_state();
  decode_comm_value(s, ">11/LM_LK\r]", unit_a, comm_lock);
  EXPECT_TRUE(s.units[unit_a].locked);
  s.units[unit_a].locked = false;  // e.g. a programmed "EN" meanwhile
  decode_comm_value(s, ">11/LM_LK\r]", unit_a, comm_lock);
  EXPECT_FALSE(s.units[unit_a].locked);
  decode_comm_value(s, ">11/LM_EN\r]", unit_a, comm_lock);
  EXPECT_FALSE(s.units[unit_a].locked);
  decode_comm_value(s, ">11/LM_LK\r]", unit_a, comm_lock);
  EXPECT_TRUE(s.units[unit_a].locked);
}

TEST(StateCommValue, FieldsWithoutDecoderAreIgnored) {
  device_state s = make_device_state();
  const device_state before = s;
  for (int field : {comm_acquire, comm_clna, comm_chpa}) decode_comm_value(s, ">11/X_YES\r]", unit_a, field);
  for (int field = comm_rfj; field < comm_field_count; ++field) decode_comm_value(s, ">10/X_ON\r]", switch_unit, field);
  // Unit numbers beyond either end must be refused before they index comm_fields, which has
  // unit_count rows.
  decode_comm_value(s, ">10/X_ON\r]", 3, comm_address);
  decode_comm_value(s, ">10/X_ON\r]", -1, comm_address);
  // Compares the whole table, so a text written to a wrong unit or field shows up too.
  for (int u = 0; u < unit_count; ++u) {
    for (int f = 0; f < comm_field_count; ++f) EXPECT_EQ(s.comm_fields[u][f].value, before.comm_fields[u][f].value);
  }
}

}  // namespace
}  // namespace tarvok::state
