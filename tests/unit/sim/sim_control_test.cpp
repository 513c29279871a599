/*
 * Exercises the simulator's text control commands and checks their effect where the PC would see
 * it. A command goes in through LineDriver::control, which returns an "ok:" or "error:" reply, and
 * a frame sent afterwards on the simulated line shows the changed state. The table tests use a
 * fresh redundant installation for each row, with the switch unit S at address 10 and units A and
 * B at 11 and 12. Tests built with single_options talk to one unit at address 1.
 */
#include <gtest/gtest.h>

#include "unit/sim/sim_line_driver.h"

namespace sim {
namespace {

using testing::Exchange;
using testing::expect_conversation;
using testing::LineDriver;
using testing::single_options;

// Says where one item appears in the four status characters: char_index picks the character, 0 to
// 3, and bit is the value added to its idle 0x08.
struct FaultBit {
  std::string device;  // S or A
  std::string item;
  std::size_t char_index;
  std::uint8_t bit;
};

// Cuts out the four characters after the underscore. In ">11/PACFS_" the underscore is at index 9,
// so the answer needs at least 14 characters; one that stops sooner gives an empty string, which
// fails the comparison in the caller.
std::string status_chars(LineDriver& line, const std::string& device) {
  const std::string answer = line.ask(device == "S" ? "10/PACFS_" : "11/PACFS_");
  const auto underscore = answer.find('_');
  return answer.size() >= underscore + 5 ? answer.substr(underscore + 1, 4) : "";
}

// Switches each fault on and off again, so a bit that sticks is caught too. For A's UL the first
// character becomes 0x08 | 0x02 = 0x0A and the other three must stay 0x08.
TEST(SimControl, FaultShowsInTheNextFaultStatusAnswer) {
  const std::vector<FaultBit> cases{
      {"S", "XVA", 0, 0x01}, {"S", "XVB", 0, 0x02}, {"S", "P05", 0, 0x04}, {"S", "P32", 1, 0x01},
      {"S", "ULA", 1, 0x02}, {"S", "ULB", 1, 0x04}, {"S", "ULS", 2, 0x01}, {"S", "DLA", 2, 0x02},
      {"S", "DLB", 2, 0x04}, {"S", "DLS", 3, 0x01}, {"A", "RST", 0, 0x01}, {"A", "UL", 0, 0x02},
      {"A", "DL", 0, 0x04},  {"A", "PS5", 1, 0x01}, {"A", "P12", 1, 0x02}, {"A", "HPA", 1, 0x04},
      {"A", "LNA", 2, 0x01}, {"A", "ULD", 2, 0x02}, {"A", "DLD", 2, 0x04}, {"A", "ILD", 3, 0x01},
      {"A", "UCM", 3, 0x02}, {"A", "DCM", 3, 0x04},
  };
  for (const auto& c : cases) {
    LineDriver line;
    EXPECT_EQ(line.control("fault " + c.device + " " + c.item + " on"), "ok: fault " + c.device + " " + c.item + " on");
    std::string expected = "\x08\x08\x08\x08";
    expected[c.char_index] = static_cast<char>(0x08 | c.bit);
    EXPECT_EQ(status_chars(line, c.device), expected) << c.item;
    line.control("fault " + c.device + " " + c.item + " off");
    EXPECT_EQ(status_chars(line, c.device), "\x08\x08\x08\x08") << c.item << " off";
  }
}

// Each not-available bit is the item's fault bit shifted up by four: UL has 0x02 for a fault and
// 0x20 for not available. With both set the character must be 0x28 and not 0x2A, since the fault
// is no longer reported.
TEST(SimControl, NotAvailableBitsHideTheFault) {
  const std::vector<FaultBit> cases{
      {"S", "ULA", 1, 0x20}, {"S", "ULB", 1, 0x40}, {"S", "ULS", 2, 0x10}, {"S", "DLA", 2, 0x20},
      {"S", "DLB", 2, 0x40}, {"S", "DLS", 3, 0x10}, {"A", "UL", 0, 0x20},  {"A", "DL", 0, 0x40},
      {"A", "HPA", 1, 0x40}, {"A", "LNA", 2, 0x10}, {"A", "ULD", 2, 0x20}, {"A", "DLD", 2, 0x40},
      {"A", "UCM", 3, 0x20}, {"A", "DCM", 3, 0x40},
  };
  for (const auto& c : cases) {
    LineDriver line;
    line.control("fault " + c.device + " " + c.item + " on");
    EXPECT_EQ(line.control("na " + c.device + " " + c.item + " on"), "ok: na " + c.device + " " + c.item + " on");
    std::string expected = "\x08\x08\x08\x08";
    expected[c.char_index] = static_cast<char>(0x08 | c.bit);
    EXPECT_EQ(status_chars(line, c.device), expected) << c.item;
  }
}

// One control command, the frame that reads the result, and the complete answer expected,
// including its CR and bracket.
struct ValueCase {
  std::string command;
  std::string frame;
  std::string answer;
};

// Each command on a fresh installation, then the frame that must show it.
void expect_after_control(const std::vector<ValueCase>& cases) {
  for (const auto& c : cases) {
    LineDriver line;
    const auto reply = line.control(c.command);
    // Checked apart from the answer, so that a refused command shows its reason and is not
    // mistaken for a wrong value.
    EXPECT_TRUE(reply.starts_with("ok:")) << c.command << ": " << reply;
    EXPECT_EQ(line.ask(c.frame), c.answer) << c.command;
  }
}

// A missing value fills its own field with F digits and leaves its neighbours alone, while RF
// turns 42 into 82. In the switch's state byte the not-available bit sits four above the state
// bit, which stays set: ULS gives 0F | 10 = 1F. A missing option refuses both the query and the
// programming command with ?5.
TEST(SimControl, NotAvailableValuesAndOptions) {
  const std::vector<ValueCase> cases{
      {"na A UCF on", "11/PACOS_", ">11/PACOS_FFFF3CF0690A42\r]"},
      {"na A DCF on", "11/PACOS_", ">11/PACOS_84D0FFFF690A42\r]"},
      {"na A UCA on", "11/PACOS_", ">11/PACOS_84D03CF0FF0A42\r]"},
      {"na A DCA on", "11/PACOS_", ">11/PACOS_84D03CF069FF42\r]"},
      {"na A RF on", "11/PACOS_", ">11/PACOS_84D03CF0690A82\r]"},
      {"na A UCT on", "11/PACMS_", ">11/PACMS_FF55\r]"},
      {"na B DCT on", "12/PACMS_", ">12/PACMS_58FF\r]"},
      {"na A RSW on", "11/RSW_", ">11/RSW_?5 NOT INSTALLED\r]"},
      {"na A RSW on", "11/RSW_INDEP", ">11/RSW_?5 NOT INSTALLED\r]"},
      {"na A LFE on", "11/LFE_", ">11/LFE_?5 NOT INSTALLED\r]"},
      {"na A LPE on", "11/LPE_OFF", ">11/LPE_?5 NOT INSTALLED\r]"},
      {"na S ULS on", "10/PACOS_", ">10/PACOS_1F0B0C0000\r]"},
      {"na S ULM on", "10/PACOS_", ">10/PACOS_2F0B0C0000\r]"},
      {"na S DLS on", "10/PACOS_", ">10/PACOS_4F0B0C0000\r]"},
      {"na S DLM on", "10/PACOS_", ">10/PACOS_8F0B0C0000\r]"},
  };
  expect_after_control(cases);
}

// Temperatures are sent as the value plus 50 in hex: -10 gives 40, or 28, and 204 gives 254, or
// FE, one below the FF that means not available. XVA takes its byte directly as hex digits. After
// the ASR change the switch must be asked at its new address 20.
TEST(SimControl, SetChangesValuesBehindTheTerminalsBack) {
  const std::vector<ValueCase> cases{
      {"set A UCF 14000.000", "11/UCF_", ">11/UCF_14000.000\r]"},
      {"set A RF WRM", "11/RF_", ">11/RF_WRM\r]"},
      {"set A UCT -10", "11/PACMS_", ">11/PACMS_2855\r]"},
      {"set B DCT 204", "12/PACMS_", ">12/PACMS_58FE\r]"},
      {"set A SEL 3", "11/DCF_", ">11/DCF_11825.000\r]"},
      {"set A LM LK", "11/LM_", ">11/LM_LK\r]"},
      {"set S ULS B", "10/ULS_", ">10/ULS_B\r]"},
      {"set S DLM MAN", "10/PACOS_", ">10/PACOS_070B0C0000\r]"},
      {"set S XVA 0A", "10/PACMS_", ">10/PACMS_0AD08196\r]"},
      {"set S XVB 14.3", "10/PACMS_", ">10/PACMS_D0D08196\r]"},
      {"set S P05 4.9", "10/PACMS_", ">10/PACMS_D0D07E96\r]"},
      {"set S P32 31.9", "10/PACMS_", ">10/PACMS_D0D08196\r]"},
      {"set S ASR 20", "20/ASR_", ">20/ASR_20\r]"},
  };
  expect_after_control(cases);
}

// The second command must keep the odd parity set by the first. The driver's own PC settings do
// not follow these changes, so the test reads pc_line() and sends no frame.
TEST(SimControl, SetOfTheSwitchLineMovesThePcLine) {
  LineDriver line;
  EXPECT_EQ(line.control("set S PS OD"), "ok: S PS = OD");
  EXPECT_EQ(line.installation.pc_line().parity, Parity::odd);
  EXPECT_EQ(line.control("set S BR 1200"), "ok: S BR = 1200");
  EXPECT_EQ(line.installation.pc_line(), (LineSettings{1200, Parity::odd}));
}

// A silent unit gives no answer at all, while a locked one still answers queries and refuses
// programming with ?3. RF_OFF is sent again after the unlock to show that the same command is now
// accepted.
TEST(SimControl, SilenceReviveLockUnlock) {
  LineDriver line(single_options());
  EXPECT_EQ(line.control("silence A"), "ok: A silent");
  EXPECT_EQ(line.ask("1/ET_"), "");
  EXPECT_EQ(line.control("revive A"), "ok: A answering");
  EXPECT_EQ(line.ask("1/ET_"), ">1/ET_MVX-7700 V2.10\r]");
  EXPECT_EQ(line.control("lock A"), "ok: A locked");
  EXPECT_EQ(line.ask("1/RF_OFF"), ">1/RF_?3 UNIT LOCKED\r]");
  EXPECT_EQ(line.ask("1/LM_"), ">1/LM_LK\r]");
  EXPECT_EQ(line.control("unlock A"), "ok: A unlocked");
  EXPECT_EQ(line.ask("1/RF_OFF"), ">1/RF_OFF\r]");
}

// Each shaping command is used up by one answer. The padded answer has 302 characters with its CR
// and bracket; the padding goes between the value and the CR, so the ending stays intact. A length
// of 3 is shorter than ">1/AS_1" and therefore changes nothing.
TEST(SimControl, AnswerShapingAppliesToTheNextAnswerOnly) {
  LineDriver line(single_options());
  EXPECT_TRUE(line.control("nobracket").starts_with("ok:"));
  EXPECT_EQ(line.ask("1/AS_"), ">1/AS_1\r");
  EXPECT_EQ(line.ask("1/AS_"), ">1/AS_1\r]");
  EXPECT_TRUE(line.control("overlong").starts_with("ok:"));
  const auto padded = line.ask("1/AS_");
  EXPECT_EQ(padded.size(), 302u);
  EXPECT_TRUE(padded.starts_with(">1/AS_1 ")) << padded;
  EXPECT_TRUE(padded.ends_with(" \r]"));
  line.control("overlong 3");
  EXPECT_EQ(line.ask("1/AS_"), ">1/AS_1\r]") << "padding never cuts an answer";
}

TEST(SimControl, GarbageGoesOutOnThePcLineAtOnce) {
  LineDriver line(single_options());
  // The doubled backslashes reach the command as escapes that it decodes itself, giving six bytes:
  // a, CR, 5D, 80, space and z.
  EXPECT_EQ(line.control("garbage a\\r\\x5D\\x80 z"), "ok: 6 bytes sent");
  const auto bytes = line.installation.take_output(line.now + std::chrono::seconds(1));
  ASSERT_EQ(bytes.size(), 6u);
  // The first byte ends one character time after the command, as on a real line.
  EXPECT_EQ(bytes[0].at, line.now + character_time(9600));
  // Seven-bit characters get even parity in bit 7: a is 0x61 with three ones, so it becomes 0xE1.
  // The 0x80 goes out unchanged, although even parity over its low seven bits would give 0x00.
  const std::vector<std::uint8_t> expected{0xE1, 0x8D, 0xDD, 0x80, 0xA0, 0xFA};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(bytes[i].byte, expected[i]) << i;
}

// Covers unknown words, missing or extra arguments, items that belong to the other kind of device,
// and values out of range or malformed. RST and ILD can be faulty on a unit but cannot be made not
// available.
TEST(SimControl, BadCommandsAreRefusedWithAReason) {
  const std::vector<std::string> redundant_errors{
      "frobnicate",         "fault",          "fault A HPA",     "fault A HPA maybe", "fault C HPA on",
      "fault A XVA on",     "fault S HPA on", "na A RST on",     "na S XVA on",       "na A ILD on",
      "set A UCF 1",        "set A PACOS 1",  "set A ET x",      "set S XVA 1G",      "set Q UCF 14000",
      "set A UCT 300",      "set A UCT 1.5",  "turnaround x",    "overlong -1",       "silence",
      "lock A B",           "garbage",
  };
  LineDriver line;
  for (const auto& c : redundant_errors) EXPECT_TRUE(line.control(c).starts_with("error:")) << c;
  // Without redundancy there is no switch unit S and no unit B to address.
  LineDriver single(single_options());
  for (const auto& c : {"silence S", "fault B HPA on", "set S ULS B"})
    EXPECT_TRUE(single.control(c).starts_with("error:")) << c;
  // Blank lines and comment lines are neither accepted nor refused: they give an empty reply.
  EXPECT_EQ(line.control(""), "");
  EXPECT_EQ(line.control("# a comment"), "");
  EXPECT_EQ(line.ask("10/PACOS_"), ">10/PACOS_0F0B0C0000\r]") << "a refused command changed something";
}

TEST(SimControl, HelpListsEveryCommandAndShowTheState) {
  LineDriver line;
  const auto help = line.control("help");
  // The fragments include the start of the argument, so a command listed without its syntax fails.
  for (const auto* name : {"help", "fault <", "na <", "silence <", "revive <", "lock <", "unlock <", "set <",
                           "garbage <", "nobracket", "overlong [N]", "turnaround <", "show"})
    EXPECT_NE(help.find(name), std::string::npos) << name;
  // Both changes come before show because their traces, the fault list and SILENT, are among the
  // parts looked for.
  line.control("fault A HPA on");
  line.control("silence B");
  const auto show = line.control("show");
  for (const auto* part : {"S: ASR=10", "UCF=14250.000", "faults: HPA", "SILENT", "turnaround 20.000 ms"})
    EXPECT_NE(show.find(part), std::string::npos) << part << "\n" << show;
}

}  // namespace
}  // namespace sim
