/*
 * Drives a redundant installation through faults, silences and mode changes and checks which unit
 * then carries the uplink and the downlink. State is changed either by control commands, which
 * bypass the line, or by frames from the PC, and is read back mostly by asking the switch unit at
 * address 10. Units A and B answer at 11 and 12. Every test starts from its own LineDriver, so
 * paths and faults never carry over, while the order of commands inside a test decides the
 * outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/sim/sim_line_driver.h"

namespace sim {
namespace {

using testing::expect_conversation;
using testing::LineDriver;

// Control commands on a fresh installation (uplink and downlink on A, both AUTO), then where the
// switch unit's answers say the paths are.
struct SwitchingCase {
  std::string what;
  std::vector<std::string> commands;
  std::string uls;
  std::string dls;
  // A low bit stands for the normal state: 01 uplink on A, 02 uplink in AUTO, 04 downlink on A, 08
  // downlink in AUTO. A fresh installation gives 0F; uplink in MAN and on B clears 02 and 01,
  // which leaves 0C.
  std::string state_byte;  // the first two digits of its PACOS
};

// The rows pair each move with the conditions that block it. Order matters: with B faulty first, a
// fault on A finds nowhere to go and the path stays, whereas with A faulty first the path is
// already on B when B fails, and stays there.
TEST(SimAutomaticSwitching, PathsMoveOnlyInAutoAndOnlyToAnAnsweringGoodUnit) {
  const std::vector<SwitchingCase> cases{
      {"uplink A to B", {"fault A UL on"}, "B", "A", "0E"},
      {"downlink A to B", {"fault A DL on"}, "A", "B", "0B"},
      {"both paths A to B", {"fault A UL on", "fault A DL on"}, "B", "B", "0A"},
      {"uplink B to A", {"set S ULS B", "fault B UL on"}, "A", "A", "0F"},
      {"downlink B to A", {"set S DLS B", "fault B DL on"}, "A", "A", "0F"},
      {"uplink in MAN stays", {"set S ULM MAN", "fault A UL on"}, "A", "A", "0D"},
      {"downlink in MAN stays", {"set S DLM MAN", "fault A DL on"}, "A", "A", "07"},
      {"uplink in MAN on B stays", {"set S ULM MAN", "set S ULS B", "fault B UL on"}, "B", "A", "0C"},
      {"a fault of the unit not carrying the path", {"fault B UL on", "fault B DL on"}, "A", "A", "0F"},
      {"not to a unit with the same fault", {"fault B UL on", "fault A UL on"}, "A", "A", "0F"},
      {"not to a unit with the same downlink fault", {"fault B DL on", "fault A DL on"}, "A", "A", "0F"},
      {"to a unit with only the other path's fault", {"fault B DL on", "fault A UL on"}, "B", "A", "0E"},
      {"not to a silent unit", {"silence B", "fault A UL on", "fault A DL on"}, "A", "A", "0F"},
      {"not to a unit lost from the switch's record", {"set B BR 4800", "fault A UL on"}, "A", "A", "0F"},
      {"not to a unit whose UL is not available", {"na B UL on", "fault A UL on"}, "A", "A", "0F"},
      {"a silent carrying unit reports no fault", {"silence A", "fault A UL on"}, "A", "A", "0F"},
      {"a carrying unit's UL not available hides its fault", {"na A UL on", "fault A UL on"}, "A", "A", "0F"},
      {"a cleared fault does not move it back", {"fault A UL on", "fault A UL off"}, "B", "A", "0E"},
      {"no way back to a unit still faulty", {"fault A UL on", "fault B UL on"}, "B", "A", "0E"},
      {"moves when the other unit's fault clears", {"fault B UL on", "fault A UL on", "fault B UL off"}, "B", "A",
       "0E"},
      {"moves when the other unit is revived", {"silence B", "fault A DL on", "revive B"}, "A", "B", "0B"},
      {"moves when the mode turns to AUTO", {"set S ULM MAN", "fault A UL on", "set S ULM AUTO"}, "B", "A", "0E"},
      {"set back onto the faulty unit in AUTO, it moves off again", {"fault A UL on", "set S ULS A"}, "B", "A",
       "0E"},
  };
  for (const auto& c : cases) {
    LineDriver line;
    for (const auto& command : c.commands) {
      const auto reply = line.control(command);
      // A refused command would leave the starting state in place, and the rows that expect no
      // move would then pass without testing anything.
      EXPECT_TRUE(reply.starts_with("ok:")) << c.what << ": " << command << ": " << reply;
    }
    EXPECT_EQ(line.ask("10/ULS_"), ">10/ULS_" + c.uls + "\r]") << c.what;
    EXPECT_EQ(line.ask("10/DLS_"), ">10/DLS_" + c.dls + "\r]") << c.what;
    // The switch unit's selection answers and its packed state must agree. The digits after the
    // state byte stay the same in all these cases.
    EXPECT_EQ(line.ask("10/PACOS_"), ">10/PACOS_" + c.state_byte + "0B0C0000\r]") << c.what;
  }
}

TEST(SimAutomaticSwitching, TheMoveIsNotSentToThePcUnasked) {
  LineDriver line;
  line.control("fault A UL on");
  EXPECT_FALSE(line.installation.next_output_time().has_value());
  // Looking an hour ahead shows that nothing is queued for later either; the driver's own clock
  // does not advance here.
  EXPECT_TRUE(line.installation.take_output(line.now + std::chrono::hours(1)).empty());
  EXPECT_NE(line.control("show").find("ULS=B"), std::string::npos) << line.control("show");
  EXPECT_EQ(line.ask("11/PACFS_"), ">11/PACFS_\x0A\x08\x08\x08\r]") << "unit A still answers with its fault";
}

// With both modes in MAN the faults leave the paths on A. Each return to AUTO then moves its own
// path alone: the uplink goes to B while the downlink still reads A, and after the second command
// the state byte is 0A, both on B and both in AUTO.
TEST(SimAutomaticSwitching, ProgrammingFromThePcCanMakeAMoveDue) {
  LineDriver line;
  expect_conversation(line, {
                                {"10/ULM_MAN", ">10/ULM_MAN\r]"},
                                {"10/DLM_MAN", ">10/DLM_MAN\r]"},
                            });
  line.control("fault A UL on");
  line.control("fault A DL on");
  expect_conversation(line, {
                                {"10/ULS_", ">10/ULS_A\r]"},
                                {"10/ULM_AUTO", ">10/ULM_AUTO\r]"},
                                {"10/ULS_", ">10/ULS_B\r]"},
                                {"10/DLS_", ">10/DLS_A\r]"},
                                {"10/DLM_AUTO", ">10/DLM_AUTO\r]"},
                                {"10/PACOS_", ">10/PACOS_0A0B0C0000\r]"},
                                // The answer confirms the command; in AUTO the switch then moves again.
                                {"10/ULS_A", ">10/ULS_A\r]"},
                                {"10/ULS_", ">10/ULS_B\r]"},
                            });
}

TEST(SimAutomaticSwitching, AUnitFoundAgainByPollTakesThePath) {
  LineDriver line;
  // The rate change takes B out of the switch's record, so the fault that follows has no unit to
  // move to. The poll finds B at 4800, and that alone makes the waiting move happen, with no new
  // fault or mode command.
  line.control("set B BR 4800");
  line.control("fault A UL on");
  expect_conversation(line, {
                                {"10/ULS_", ">10/ULS_A\r]"},
                                {"10/POLL_B", ">10/POLL_Address = 12\rRate = 4800\rPar = EV\r]"},
                                {"10/ULS_", ">10/ULS_B\r]"},
                                {"10/PACOS_", ">10/PACOS_0E0B0C0010\r]"},
                            });
}

}  // namespace
}  // namespace sim
