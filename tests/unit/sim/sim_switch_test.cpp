/*
 * Tests the redundant installation, where a switch at address 10 stands between the PC and units A
 * and B at 11 and 12. The switch answers its own frames and forwards those whose address matches
 * its record of a unit. That record holds address, rate and parity, and it must agree with the
 * unit's real settings or the unit cannot be reached. Programming through the switch changes both
 * together, control commands change one side only, and POLL brings the record back in line.
 */
#include <gtest/gtest.h>

#include "unit/sim/sim_line_driver.h"

namespace sim {
namespace {

using testing::Exchange;
using testing::expect_conversation;
using testing::expect_programming;
using testing::LineDriver;

const std::string switch_et = ">10/ET_- CPX-880 V1.0\rA - MVX-7700 V2.10\rB - MVX-7700 V2.10\r]";

TEST(SimSwitch, AnswersEveryQueryWithItsDefaults) {
  const std::vector<Exchange> cases{
      {"10/ET_", switch_et},
      {"10/PACOS_", ">10/PACOS_0F0B0C0000\r]"},
      {"10/PACMS_", ">10/PACMS_D0D08196\r]"},
      {"10/PACFS_", ">10/PACFS_\x08\x08\x08\x08\r]"},
      {"10/ULS_", ">10/ULS_A\r]"},
      {"10/DLS_", ">10/DLS_A\r]"},
      {"10/ULM_", ">10/ULM_AUTO\r]"},
      {"10/DLM_", ">10/DLM_AUTO\r]"},
      {"10/ASA_", ">10/ASA_11\r]"},
      {"10/ASB_", ">10/ASB_12\r]"},
      {"10/ASR_", ">10/ASR_10\r]"},
      {"10/BR_", ">10/BR_9600\r]"},
      {"10/PS_", ">10/PS_EV\r]"},
      {"10/LM_", ">10/LM_EN\r]"},
  };
  LineDriver line;
  expect_conversation(line, cases);
}

// A refusal repeats the mnemonic but drops the value, so POLL_ and POLL_C get the same answer.
TEST(SimSwitch, RefusesWithTheErrorCodes) {
  const std::vector<Exchange> cases{
      {"10/UCF_", ">10/UCF_?1 UNKNOWN COMMAND\r]"},
      {"10/AS_", ">10/AS_?1 UNKNOWN COMMAND\r]"},
      {"10/ET_1", ">10/ET_?2 VALUE OUT OF RANGE\r]"},
      {"10/PACOS_1", ">10/PACOS_?2 VALUE OUT OF RANGE\r]"},
      {"10/POLL_", ">10/POLL_?2 VALUE OUT OF RANGE\r]"},
      {"10/POLL_C", ">10/POLL_?2 VALUE OUT OF RANGE\r]"},
      {"10/ULS_C", ">10/ULS_?2 VALUE OUT OF RANGE\r]"},
      {"10/ULM_AUT", ">10/ULM_?2 VALUE OUT OF RANGE\r]"},
      {"10/ASA_0", ">10/ASA_?2 VALUE OUT OF RANGE\r]"},
      {"10/ASR_300", ">10/ASR_?2 VALUE OUT OF RANGE\r]"},
      {"10/BR_38400", ">10/BR_?2 VALUE OUT OF RANGE\r]"},
      {"10/PS_N", ">10/PS_?2 VALUE OUT OF RANGE\r]"},
  };
  LineDriver line;
  expect_conversation(line, cases);
}

// The first PACOS byte starts as 0F, and each setting moved to B or MAN clears one bit: ULS 0E,
// ULM 0D, DLS 0B, DLM 07. ULM gives 0D and not 0C, because each pair starts from the defaults and
// does not build on the one before. Addresses follow in hex, so ASA_20 shows as 14.
TEST(SimSwitch, ProgrammingShowsInTheStateByte) {
  expect_programming({}, {
      {{"10/ULS_B", ">10/ULS_B\r]"}, {"10/PACOS_", ">10/PACOS_0E0B0C0000\r]"}},
      {{"10/ULM_MAN", ">10/ULM_MAN\r]"}, {"10/PACOS_", ">10/PACOS_0D0B0C0000\r]"}},
      {{"10/DLS_B", ">10/DLS_B\r]"}, {"10/PACOS_", ">10/PACOS_0B0B0C0000\r]"}},
      {{"10/DLM_MAN", ">10/DLM_MAN\r]"}, {"10/PACOS_", ">10/PACOS_070B0C0000\r]"}},
      {{"10/ASA_20", ">10/ASA_20\r]"}, {"10/PACOS_", ">10/PACOS_0F140C0000\r]"}},
      {{"10/ASB_255", ">10/ASB_255\r]"}, {"255/AS_", ">255/AS_255\r]"}},
      {{"10/ASR_30", ">10/ASR_30\r]"}, {"30/ASR_", ">30/ASR_30\r]"}},
      {{"10/LM_LK", ">10/LM_LK\r]"}, {"10/ULS_B", ">10/ULS_?3 UNIT LOCKED\r]"}},
  });
}

// The units keep separate state: a new UCF turns RF off in A, while B stays on.
TEST(SimSwitch, ForwardsFramesForItsUnits) {
  const std::vector<Exchange> cases{
      {"11/ET_", ">11/ET_MVX-7700 V2.10\r]"},
      {"12/PACOS_", ">12/PACOS_84D03CF0690A42\r]"},
      {"11/UCF_14000", ">11/UCF_14000.000\r]"},
      {"11/RF_", ">11/RF_OFF\r]"},
      {"12/RF_", ">12/RF_ON\r]"},
      {"12/ULS_", ">12/ULS_?1 UNKNOWN COMMAND\r]"},
      {"13/ET_", ""},
      {"1/ET_", ""},
  };
  LineDriver line;
  expect_conversation(line, cases);
}

// PACOS 0F0B0C1002 reads as flags 0F, addresses 11 and 12, then one byte per unit with the rate in
// the high digit and the parity in the low one: 10 is 4800 and EV, 02 is 9600 and NO. The PC keeps
// its own rate throughout, since only the link between switch and unit changes.
TEST(SimSwitch, ProgrammingThroughTheSwitchUpdatesItsRecord) {
  LineDriver line;
  expect_conversation(line, {
      {"11/BR_4800", ">11/BR_4800\r]"},
      {"12/PS_NO", ">12/PS_NO\r]"},
      {"10/PACOS_", ">10/PACOS_0F0B0C1002\r]"},
      {"11/BR_", ">11/BR_4800\r]"},
      {"11/AS_21", ">11/AS_21\r]"},
      {"11/ET_", ""},
      {"21/ET_", ">21/ET_MVX-7700 V2.10\r]"},
      {"10/ASA_", ">10/ASA_21\r]"},
  });
}

TEST(SimSwitch, UnitChangedBehindItsBackIsLostUntilPolled) {
  LineDriver line;
  // This alters the unit alone, so the switch goes on calling at 9600 and PACOS still shows the
  // old rate until the poll.
  EXPECT_EQ(line.control("set A BR 4800"), "ok: A BR = 4800");
  expect_conversation(line, {
      {"11/ET_", ""},
      {"10/ET_", ">10/ET_- CPX-880 V1.0\rA - NONE\rB - MVX-7700 V2.10\r]"},
      {"10/PACOS_", ">10/PACOS_0F0B0C0000\r]"},
      {"10/POLL_A", ">10/POLL_Address = 11\rRate = 4800\rPar = EV\r]"},
      {"10/PACOS_", ">10/PACOS_0F0B0C1000\r]"},
      {"11/ET_", ">11/ET_MVX-7700 V2.10\r]"},
  });

  // Now B moves too: 12 fails because the unit has left it, and 40 fails because the switch does
  // not know it yet. The final PACOS holds 28 for address 40, 01 for odd parity, and A's 10 from
  // the steps above.
  line.control("set B AS 40");
  line.control("set B PS OD");
  expect_conversation(line, {
      {"12/ET_", ""},
      {"40/ET_", ""},
      {"10/POLL_B", ">10/POLL_Address = 40\rRate = 9600\rPar = OD\r]"},
      {"40/ET_", ">40/ET_MVX-7700 V2.10\r]"},
      {"10/PACOS_", ">10/PACOS_0F0B281001\r]"},
  });
}

TEST(SimSwitch, SilentUnitIsNotFound) {
  LineDriver line;
  line.control("silence B");
  expect_conversation(line, {
      {"10/ET_", ">10/ET_- CPX-880 V1.0\rA - MVX-7700 V2.10\rB - NONE\r]"},
      {"10/POLL_B", ">10/POLL_Unable to find unit B\r]"},
      {"12/ET_", ""},
  });
  // No poll is needed here: the failed one left the record as it was, and it still fits the unit.
  line.control("revive B");
  EXPECT_EQ(line.ask("12/ET_"), ">12/ET_MVX-7700 V2.10\r]");
}

TEST(SimSwitch, RecordChangedAtTheSwitchLosesTheUnit) {
  LineDriver line;
  // The opposite case: the record moves to 30 while the unit stays at 11, so neither address gets
  // through.
  EXPECT_EQ(line.control("set S ASA 30"), "ok: S ASA = 30");
  expect_conversation(line, {
      {"30/ET_", ""},
      {"11/ET_", ""},
      {"10/ASA_31", ">10/ASA_31\r]"},
  });
  EXPECT_EQ(line.ask("11/AS_"), "") << "an unreachable unit must not be reprogrammed";
  // The poll finds the unit at its real address and sets the record back to 11.
  line.ask("10/POLL_A");
  EXPECT_EQ(line.ask("11/AS_"), ">11/AS_11\r]");
}

TEST(SimSwitch, SilentSwitchForwardsNothing) {
  LineDriver line;
  line.control("silence S");
  EXPECT_EQ(line.ask("10/ET_"), "");
  EXPECT_EQ(line.ask("11/ET_"), "");
}

}  // namespace
}  // namespace sim
