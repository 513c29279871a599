/*
 * Tests a single transceiver at address 1 with no switch in front: its defaults, refusals,
 * programming, presets and lock. Most tests run a list of exchanges through one LineDriver, so
 * earlier frames can affect later ones; expect_programming instead starts each pair from the
 * defaults. PACOS packs the main settings into hex and serves as the check that a command changed
 * what it should and nothing else.
 */
#include <gtest/gtest.h>

#include "unit/sim/sim_line_driver.h"

namespace sim {
namespace {

using testing::Exchange;
using testing::expect_conversation;
using testing::expect_programming;
using testing::LineDriver;
using testing::single_options;

// Four bytes of 0x08 are the PACFS answer of a unit without faults. They are raw bytes, not hex
// digits as in PACOS.
const std::string no_faults = "\x08\x08\x08\x08";
// Presets 2 and 3 are led by a space, the first is not, and an empty preset reads None.
const std::string presets_answer =
    ">1/SEL_1 UCF=14250.000\rDCF=11950.000\rUCA=10.5\rDCA=5.0\r 2 None\r"
    " 3 UCF=14125.000\rDCF=11825.000\rUCA=12.0\rDCA=6.5\r]";

// PACOS 84D03CF0690A42 can be worked out from the other answers. UCF 14250 is 4250 above 10000, or
// 34000 steps of 0.125, which is 84D0; DCF 11950 gives 15600 steps, 3CF0. UCA 10.5 in tenths is
// 69, and DCA 5.0 in halves is 0A. In the last byte 40 means RF on and 02 means preset 1 is
// selected.
TEST(SimTransceiver, AnswersEveryQueryWithItsDefaults) {
  const std::vector<Exchange> cases{
      {"1/ET_", ">1/ET_MVX-7700 V2.10\r]"},
      {"1/PACOS_", ">1/PACOS_84D03CF0690A42\r]"},
      {"1/PACMS_", ">1/PACMS_5855\r]"},
      {"1/PACFS_", ">1/PACFS_" + no_faults + "\r]"},
      {"1/UCF_", ">1/UCF_14250.000\r]"},
      {"1/DCF_", ">1/DCF_11950.000\r]"},
      {"1/UCA_", ">1/UCA_10.5\r]"},
      {"1/DCA_", ">1/DCA_5.0\r]"},
      {"1/RF_", ">1/RF_ON\r]"},
      {"1/SEL_", presets_answer},
      {"1/PGM_", ">1/PGM_1 YES 2 NO 3 YES\r]"},
      {"1/AS_", ">1/AS_1\r]"},
      {"1/BR_", ">1/BR_9600\r]"},
      {"1/PS_", ">1/PS_EV\r]"},
      {"1/LM_", ">1/LM_EN\r]"},
      {"1/RFJ_", ">1/RFJ_OFF\r]"},
      {"1/RSW_", ">1/RSW_DEP\r]"},
      {"1/LFE_", ">1/LFE_ON\r]"},
      {"1/LPE_", ">1/LPE_ON\r]"},
      {"1/XFE_", ">1/XFE_OFF\r]"},
      {"1/CLNA_", ">1/CLNA_\r]"},
      {"1/CHPA_", ">1/CHPA_\r]"},
      {"001/ET_", ">1/ET_MVX-7700 V2.10\r]"},  // the address is compared as a number
  };
  LineDriver line(single_options());
  expect_conversation(line, cases);
}

TEST(SimTransceiver, RefusesWithTheErrorCodes) {
  const std::vector<Exchange> cases{
      {"1/FOO_", ">1/FOO_?1 UNKNOWN COMMAND\r]"},
      {"1/DLS_", ">1/DLS_?1 UNKNOWN COMMAND\r]"},
      {"1/ASR_", ">1/ASR_?1 UNKNOWN COMMAND\r]"},
      {"1/_", ">1/_?1 UNKNOWN COMMAND\r]"},
      {"1/ET_X", ">1/ET_?2 VALUE OUT OF RANGE\r]"},
      {"1/PACOS_1", ">1/PACOS_?2 VALUE OUT OF RANGE\r]"},
      {"1/PACMS_1", ">1/PACMS_?2 VALUE OUT OF RANGE\r]"},
      {"1/PACFS_1", ">1/PACFS_?2 VALUE OUT OF RANGE\r]"},
      {"1/CPGM_", ">1/CPGM_?2 VALUE OUT OF RANGE\r]"},
      {"1/CLNA_1", ">1/CLNA_?2 VALUE OUT OF RANGE\r]"},
      {"1/UCF_9999.875", ">1/UCF_?2 VALUE OUT OF RANGE\r]"},
      {"1/UCF_18191.875", ">1/UCF_?2 VALUE OUT OF RANGE\r]"},
      {"1/UCF_14000.1", ">1/UCF_?2 VALUE OUT OF RANGE\r]"},
      {"1/UCF_14000.0001", ">1/UCF_?2 VALUE OUT OF RANGE\r]"},
      {"1/UCF_14O00", ">1/UCF_?2 VALUE OUT OF RANGE\r]"},
      {"1/UCF_.", ">1/UCF_?2 VALUE OUT OF RANGE\r]"},
      {"1/UCF_-14000", ">1/UCF_?2 VALUE OUT OF RANGE\r]"},
      {"1/DCF_1.2.3", ">1/DCF_?2 VALUE OUT OF RANGE\r]"},
      {"1/UCA_25.5", ">1/UCA_?2 VALUE OUT OF RANGE\r]"},
      {"1/UCA_10.55", ">1/UCA_?2 VALUE OUT OF RANGE\r]"},
      {"1/DCA_127.5", ">1/DCA_?2 VALUE OUT OF RANGE\r]"},
      {"1/DCA_6.3", ">1/DCA_?2 VALUE OUT OF RANGE\r]"},
      {"1/RF_on", ">1/RF_?2 VALUE OUT OF RANGE\r]"},
      {"1/SEL_4", ">1/SEL_?2 VALUE OUT OF RANGE\r]"},
      {"1/SEL_2", ">1/SEL_?4 NOT PROGRAMMED\r]"},
      {"1/PGM_0", ">1/PGM_?2 VALUE OUT OF RANGE\r]"},
      {"1/AS_0", ">1/AS_?2 VALUE OUT OF RANGE\r]"},
      {"1/AS_256", ">1/AS_?2 VALUE OUT OF RANGE\r]"},
      {"1/AS_1a", ">1/AS_?2 VALUE OUT OF RANGE\r]"},
      {"1/BR_1234", ">1/BR_?2 VALUE OUT OF RANGE\r]"},
      {"1/PS_EVEN", ">1/PS_?2 VALUE OUT OF RANGE\r]"},
      {"1/LM_ON", ">1/LM_?2 VALUE OUT OF RANGE\r]"},
      {"1/RSW_IND", ">1/RSW_?2 VALUE OUT OF RANGE\r]"},
      {"1/XFE_1", ">1/XFE_?2 VALUE OUT OF RANGE\r]"},
  };
  LineDriver line(single_options());
  expect_conversation(line, cases);
  // One query after the whole list is enough, because the refusals all went to the same unit.
  EXPECT_EQ(line.ask("1/PACOS_"), ">1/PACOS_84D03CF0690A42\r]") << "a refused value changed the unit";
}

struct Programming {
  std::string frame;
  std::string answer;
  std::string check_frame;  // read back afterwards
  std::string check_answer;
};

// The answer gives the value in the unit's own format, not the text sent: 18191.7500 comes back as
// 18191.750 and AS_020 as 20. A new UCF turns RF off, a new DCF does not. SEL_3 loads its preset
// with RF left on, so the last byte is 48: 40 for RF and 08 for preset 3. Clearing preset 1 while
// it is selected drops the 02.
TEST(SimTransceiver, ProgrammingAnswersTheValueNowHeld) {
  expect_programming(single_options(), {
      {{"1/UCF_14000.125", ">1/UCF_14000.125\r]"}, {"1/RF_", ">1/RF_OFF\r]"}},
      {{"1/UCF_14000", ">1/UCF_14000.000\r]"}, {"1/UCF_", ">1/UCF_14000.000\r]"}},
      {{"1/UCF_18191.7500", ">1/UCF_18191.750\r]"}, {"1/PACOS_", ">1/PACOS_FFFE3CF0690A02\r]"}},
      {{"1/UCF_10000", ">1/UCF_10000.000\r]"}, {"1/PACOS_", ">1/PACOS_00003CF0690A02\r]"}},
      {{"1/DCF_11000.5", ">1/DCF_11000.500\r]"}, {"1/RF_", ">1/RF_ON\r]"}},
      {{"1/UCA_25.4", ">1/UCA_25.4\r]"}, {"1/PACOS_", ">1/PACOS_84D03CF0FE0A42\r]"}},
      {{"1/UCA_0", ">1/UCA_0.0\r]"}, {"1/UCA_", ">1/UCA_0.0\r]"}},
      {{"1/DCA_127", ">1/DCA_127.0\r]"}, {"1/PACOS_", ">1/PACOS_84D03CF069FE42\r]"}},
      {{"1/DCA_6.5", ">1/DCA_6.5\r]"}, {"1/DCA_", ">1/DCA_6.5\r]"}},
      {{"1/RF_WRM", ">1/RF_WRM\r]"}, {"1/PACOS_", ">1/PACOS_84D03CF0690A22\r]"}},
      {{"1/RF_OFF", ">1/RF_OFF\r]"}, {"1/PACOS_", ">1/PACOS_84D03CF0690A02\r]"}},
      {{"1/SEL_3", ">1/SEL_3\r]"}, {"1/PACOS_", ">1/PACOS_80E83908780D48\r]"}},
      {{"1/PGM_2", ">1/PGM_2\r]"}, {"1/PGM_", ">1/PGM_1 YES 2 YES 3 YES\r]"}},
      {{"1/CPGM_1", ">1/CPGM_1\r]"}, {"1/PACOS_", ">1/PACOS_84D03CF0690A40\r]"}},
      {{"1/CPGM_3", ">1/CPGM_3\r]"}, {"1/PGM_", ">1/PGM_1 YES 2 NO 3 NO\r]"}},
      {{"1/RFJ_ON", ">1/RFJ_ON\r]"}, {"1/RFJ_", ">1/RFJ_ON\r]"}},
      {{"1/RSW_INDEP", ">1/RSW_INDEP\r]"}, {"1/RSW_", ">1/RSW_INDEP\r]"}},
      {{"1/LFE_OFF", ">1/LFE_OFF\r]"}, {"1/LFE_", ">1/LFE_OFF\r]"}},
      {{"1/LPE_OFF", ">1/LPE_OFF\r]"}, {"1/LPE_", ">1/LPE_OFF\r]"}},
      {{"1/XFE_ON", ">1/XFE_ON\r]"}, {"1/XFE_", ">1/XFE_ON\r]"}},
      {{"1/LM_LK", ">1/LM_LK\r]"}, {"1/LM_", ">1/LM_LK\r]"}},
      {{"1/AS_020", ">1/AS_20\r]"}, {"20/AS_", ">20/AS_20\r]"}},
  });
}

TEST(SimTransceiver, PreselectsStoreAndLoadTheFourValues) {
  LineDriver line(single_options());
  line.ask("1/UCF_15000.250");
  line.ask("1/DCF_12000.750");
  line.ask("1/UCA_1.2");
  line.ask("1/DCA_0.5");
  EXPECT_EQ(line.ask("1/PGM_2"), ">1/PGM_2\r]");
  // Loading another preset first replaces the current values, so SEL_2 must truly bring back what
  // PGM_2 stored.
  line.ask("1/SEL_3");
  EXPECT_EQ(line.ask("1/UCF_"), ">1/UCF_14125.000\r]");
  EXPECT_EQ(line.ask("1/SEL_2"), ">1/SEL_2\r]");
  EXPECT_EQ(line.ask("1/SEL_"),
            ">1/SEL_1 UCF=14250.000\rDCF=11950.000\rUCA=10.5\rDCA=5.0\r 2 UCF=15000.250\rDCF=12000.750\rUCA=1.2\r"
            "DCA=0.5\r 3 UCF=14125.000\rDCF=11825.000\rUCA=12.0\rDCA=6.5\r]");
  // Decoded, 9C42 is 40002 steps or 15000.250, 3E86 is 16006 steps or 12000.750, 0C is 1.2 and 01
  // is 0.5. The last byte is 04 for preset 2 alone: the UCF change turned RF off, and selecting
  // presets did not turn it on again.
  EXPECT_EQ(line.ask("1/PACOS_"), ">1/PACOS_9C423E860C0104\r]");
}

// The order of the checks shows in the codes. An unknown mnemonic is reported before the lock, and
// the lock before the range, so UCF_99 gets ?3 and not ?2. ET takes no value at all, so ET_X stays
// a range error even when locked. CLNA_ counts as programming although it has no value. LM_EN must
// still work, or a locked unit could not be opened over the line.
TEST(SimTransceiver, LockRefusesProgrammingButNotQueriesOrUnlocking) {
  const std::vector<Exchange> cases{
      {"1/LM_LK", ">1/LM_LK\r]"},
      {"1/UCF_14000", ">1/UCF_?3 UNIT LOCKED\r]"},
      {"1/UCF_99", ">1/UCF_?3 UNIT LOCKED\r]"},
      {"1/AS_5", ">1/AS_?3 UNIT LOCKED\r]"},
      {"1/PGM_2", ">1/PGM_?3 UNIT LOCKED\r]"},
      {"1/CLNA_", ">1/CLNA_?3 UNIT LOCKED\r]"},
      {"1/FOO_1", ">1/FOO_?1 UNKNOWN COMMAND\r]"},
      {"1/ET_X", ">1/ET_?2 VALUE OUT OF RANGE\r]"},
      {"1/UCF_", ">1/UCF_14250.000\r]"},
      {"1/LM_EN", ">1/LM_EN\r]"},
      {"1/UCF_14000", ">1/UCF_14000.000\r]"},
  };
  LineDriver line(single_options());
  expect_conversation(line, cases);
}

// Zero is not a broadcast address, and 10 belongs to a switch, which this installation lacks.
TEST(SimTransceiver, AnswersOnlyItsOwnAddress) {
  LineDriver line(single_options());
  expect_conversation(line, {
      {"2/ET_", ""},
      {"10/ET_", ""},
      {"0/ET_", ""},
      {"1/ET_", ">1/ET_MVX-7700 V2.10\r]"},
  });
}

}  // namespace
}  // namespace sim
