/*
 * Checks how the answer to a sent frame is picked out of the characters collected from a noisy
 * line. find_answer compares the collected text with the frame and returns the stretch from the
 * matching header to its closing bracket, or nothing. take_answer makes the same search on a
 * growing buffer and also trims it, so an answer that arrives in pieces is completed by appending
 * more and calling it again.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "link/answer_header.h"

namespace tarvok::link {
namespace {

struct answer_case {
  const char* what;
  std::string collected;
  std::string frame;
  std::optional<std::string> answer;
};

TEST(LinkAnswerHeader, FindsOnlyTheAnswerToTheFrameOutstanding) {
  // The address must be equal as a number, so `>007/` answers `<7/` but 110 does not answer 11,
  // and the mnemonic must match in full up to its underscore. What the frame carries after that is
  // not compared: the frame with 99 accepts an error text. The closing bracket counts only after
  // the header.
  const std::vector<answer_case> cases{
      {"plain answer", ">10/PACOS_0F0B0C0000\r]", "<10/PACOS_\r", ">10/PACOS_0F0B0C0000\r]"},
      {"noise before it is ignored", "\x01_x]z_>\x7F>10/PACOS_0F0B0C0000\r]", "<10/PACOS_\r",
       ">10/PACOS_0F0B0C0000\r]"},
      {"a stray underscore alone", "_FFFF]", "<11/PACOS_\r", std::nullopt},
      {"another address", ">12/PACOS_00000000000000\r]", "<11/PACOS_\r", std::nullopt},
      {"an address that only begins alike", ">110/PACOS_0\r]", "<11/PACOS_\r", std::nullopt},
      {"another mnemonic", ">11/PACFS_\x7F\x7F\x7F\x7F\r]", "<11/PACOS_\r", std::nullopt},
      {"a mnemonic that only begins alike", ">11/PACOSX_1\r]", "<11/PACOS_\r", std::nullopt},
      {"mnemonic without its underscore", ">11/PACOS\r]", "<11/PACOS_\r", std::nullopt},
      {"address compared as a number", ">007/ET_MVX-7700 V2.10\r]", "<7/ET_\r", ">007/ET_MVX-7700 V2.10\r]"},
      {"programming frame: header up to the underscore", ">11/UCA_12.5\r]", "<11/UCA_12.5\r", ">11/UCA_12.5\r]"},
      {"error answer", ">11/UCA_?2 VALUE OUT OF RANGE\r]", "<11/UCA_99\r", ">11/UCA_?2 VALUE OUT OF RANGE\r]"},
      {"header of an earlier noise line before the real one", ">11/PACMS_zz\x01>11/PACMS_5749\r]", "<11/PACMS_\r",
       ">11/PACMS_5749\r]"},
      {"noise after the real answer stays out", ">11/PACMS_5749\r]junk]", "<11/PACMS_\r", ">11/PACMS_5749\r]"},
      {"header whose end came as noise before it", "]>11/PACMS_57", "<11/PACMS_\r", std::nullopt},
      {"header without its end", ">11/PACMS_5749\r", "<11/PACMS_\r", std::nullopt},
      {"nothing outstanding", ">11/PACMS_5749\r]", "", std::nullopt},
      {"empty address never matches", ">/ET_x\r]", "</ET_\r", std::nullopt},
  };
  for (const answer_case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto found = find_answer(c.collected, c.frame);
    // Ends the test when only one side has a value, so the expected answer is not read while
    // empty.
    ASSERT_EQ(found.has_value(), c.answer.has_value());
    if (found) {
      EXPECT_EQ(std::string(*found), *c.answer);
    }
  }
}

void append_all(response_text& text, std::string_view chars) {
  for (const char ch : chars) text.append(ch);
}

TEST(LinkAnswerHeader, TakingKeepsTheAnswerOrDropsTheNoiseUpToItsLastEnd) {
  response_text collected;
  // The cut falls after the bracket. Dropping the whole buffer would lose the header that the next
  // characters complete.
  append_all(collected, "\xDF_\xDD]>11/PAC");  // noise with an end, then an answer begins
  EXPECT_FALSE(take_answer(collected, "<11/PACFS_\r"));
  EXPECT_EQ(collected.view(), ">11/PAC");  // what may still grow into the answer stays
  append_all(collected, "FS_HHHH\r]");
  EXPECT_TRUE(take_answer(collected, "<11/PACFS_\r"));
  EXPECT_EQ(collected.view(), ">11/PACFS_HHHH\r]");

  collected.clear();
  // A complete answer from another address is treated as noise. Its bracket is the last character,
  // so nothing remains.
  append_all(collected, ">12/PACFS_HHHH\r]");
  EXPECT_FALSE(take_answer(collected, "<11/PACFS_\r"));
  EXPECT_TRUE(collected.empty());
}

}  // namespace
}  // namespace tarvok::link
