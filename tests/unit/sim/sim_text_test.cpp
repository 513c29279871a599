/*
 * Covers the helpers that turn text into values and back, plus the clock that spaces incoming
 * bytes. Bad numbers come back as an empty optional, and script errors as a message.
 */
#include <gtest/gtest.h>

#include "model/escapes.h"
#include "model/script.h"
#include "model/values.h"
#include "model/wire_clock.h"

namespace sim {
namespace {

using namespace std::chrono_literals;

// \x takes one or two hex digits, so \x5Dz ends after 5D. Unknown or unfinished escapes stay as
// written, backslash included. The case with a NUL needs an explicit length, or the string would
// end at once.
TEST(SimText, DecodeEscapes) {
  struct Case {
    std::string in;
    std::string out;
  };
  const std::vector<Case> cases{
      {"plain", "plain"},        {"a\\rb", "a\rb"},     {"\\x5D", "]"},        {"\\x5", "\x05"},
      {"\\x5Dz", "]z"},          {"\\xZ", "\\xZ"},      {"\\\\r", "\\r"},      {"\\q", "\\q"},
      {"end\\", "end\\"},        {"\\0x", std::string("\0x", 2)}, {"\\n\\t", "\n\t"},
  };
  for (const auto& c : cases) EXPECT_EQ(decode_escapes(c.in), c.out) << c.in;
}

TEST(SimText, VisibleTextShowsControlCharacters) {
  EXPECT_EQ(visible_text(">10/PACFS_\x08\x0C\x08\x08\r]"), ">10/PACFS_<08><0C><08><08><CR>]");
  EXPECT_EQ(visible_text("\n\x7F\xB1"), "<LF><7F><B1>");
}

// Values are whole thousandths: "14250.125" becomes 14,250,125. A fourth decimal passes only if it
// is zero, and digits may be missing on one side of the point but not on both.
TEST(SimText, ParseMilli) {
  struct Case {
    std::string in;
    std::optional<Milli> out;
  };
  const std::vector<Case> cases{
      {"14250.125", 14'250'125}, {"0", 0},          {"0.5", 500},         {".5", 500},
      {"5.", 5000},              {"1.0000", 1000},  {"1.0001", std::nullopt}, {"", std::nullopt},
      {".", std::nullopt},       {"1.2.3", std::nullopt}, {"-1", std::nullopt}, {"1e3", std::nullopt},
      {"9999999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_milli(c.in), c.out) << c.in;
  EXPECT_EQ(parse_signed_milli("-12.5"), -12'500);
  // Surplus decimals are cut toward zero; rounding down would give -13.
  EXPECT_EQ(format_milli(-12'500, 0), "-12");
  EXPECT_EQ(format_milli(14'250'125, 3), "14250.125");
  EXPECT_EQ(format_milli(500, 1), "0.5");
}

// Lines are sorted by time, and those with equal times keep their order in the script, so the
// fault at 2.5 s comes before the silence.
TEST(SimText, ScriptLinesInTimeOrder) {
  const auto script = parse_script(
      "# faults\n"
      "\n"
      "at 2.5 fault A HPA on\n"
      "  at 0 set A UCF 14000.000  \r\n"
      "at 2.5 silence B\n");
  EXPECT_TRUE(script.error.empty()) << script.error;
  ASSERT_EQ(script.lines.size(), 3u);
  EXPECT_EQ(script.lines[0].at, 0ms);
  EXPECT_EQ(script.lines[0].command, "set A UCF 14000.000");
  EXPECT_EQ(script.lines[1].at, 2500ms);
  EXPECT_EQ(script.lines[1].command, "fault A HPA on");
  EXPECT_EQ(script.lines[2].command, "silence B");
}

TEST(SimText, ScriptErrorsNameTheLine) {
  for (const auto* text : {"fault A HPA on\n", "at x fault\n", "at 1\n", "at -1 show\n"}) {
    // The leading comment line puts the bad one second, which shows that skipped lines count in
    // the numbering.
    const auto script = parse_script(std::string("# c\n") + text);
    EXPECT_EQ(script.error.rfind("line 2:", 0), 0u) << text << ": " << script.error;
  }
}

// A byte arrives one character time after the later of now and the previous arrival. The third
// call comes at 1s + ct, but the line is taken until 1s + 2ct, so it gets 1s + 3ct.
TEST(SimText, WireClockSpacesABurstAtTheLineRate) {
  WireClock clock;
  const Time ct = character_time(300);
  EXPECT_EQ(clock.arrival(1s, 300), 1s + ct);
  EXPECT_EQ(clock.arrival(1s, 300), 1s + 2 * ct);
  EXPECT_EQ(clock.arrival(1s + ct, 300), 1s + 3 * ct);
  EXPECT_EQ(clock.arrival(5s, 300), 5s + ct) << "an idle line starts afresh";
}

}  // namespace
}  // namespace sim
