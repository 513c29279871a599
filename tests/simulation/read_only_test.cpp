// --read-only, a wall display: polling, every page, F6 and the fault log's
// browsing work; everything that would send anything but the polls, and F8 and
// F9, is refused with one message on row 25 and nothing goes out.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "operator_keys.h"
#include "simulated_monitor.h"

namespace tarvok::testing {
namespace {

namespace scan = platform::scan;
using platform::dos_key;

constexpr dos_key alt_b{true, scan::alt_b};
constexpr dos_key alt_p{true, scan::alt_p};
constexpr dos_key alt_1{true, scan::alt_1};
constexpr dos_key alt_k{true, scan::alt_k};
constexpr dos_key alt_s{true, scan::alt_s};
constexpr dos_key alt_c{true, scan::alt_c};
// The scan codes of the function keys run on from F1, so F(n) is f1 + (n - 1): f1 + 7 is F8 here,
// and f1 + 3 in the table below opens the F4 page.
constexpr dos_key f8{true, scan::f1 + 7};
constexpr dos_key f9{true, scan::f1 + 8};
constexpr dos_key enter{false, 13};
constexpr dos_key space{false, ' '};
constexpr dos_key tab{false, 9};

// One row of the refusal test: the keys in to_page are pressed first and may act, then those in
// refused, after which message must stand on row 25.
struct refusal_case {
  const char* name;
  std::vector<dos_key> to_page;  // from the status page after a cycle
  std::vector<dos_key> refused;
  std::string message;
  // False makes the test demand complete silence on the line. True only limits the frames to
  // queries and does not require that one is sent.
  bool polled = true;  // the page's own rotation or the status page's goes on meanwhile
};

// A query: "<10/PACOS_\r", nothing after its "_"; a programming command carries a value.
bool is_query(const std::string& frame) {
  // The frame must hold at least one character, because front() is read before any length is
  // checked.
  const std::size_t slash = frame.find('/');
  if (frame.front() != '<' || slash == std::string::npos || !frame.ends_with("_\r")) return false;
  // The 3 takes off the slash, the "_" and the "\r". "<10/PACOS_\r" has 11 characters with the
  // slash at 3, so 11 - 3 - 3 = 5 characters from position 4 give "PACOS". The count cannot go
  // below zero, since the ending just checked lies after the slash.
  const std::string mnemonic = frame.substr(slash + 1, frame.size() - slash - 3);
  // An empty mnemonic is turned away explicitly because all_of is true for an empty range.
  return !mnemonic.empty() && std::all_of(mnemonic.begin(), mnemonic.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Where a row refuses several keys, they are pressed in order and only the message left after the
// last one is compared.
const std::vector<refusal_case> refusals{
    {"a typed value", {{false, 9}}, {{false, '1'}}, "read-only: values are not programmed"},
    {"Space on a choice", {}, {space}, "read-only: values are not programmed"},
    {"Enter on a field", {tab}, {enter}, "read-only: values are not programmed"},
    {"the switch unit's path on the comm/util page", {{true, scan::f1 + 2}}, {space}, "read-only: values are not programmed"},
    {"Acquire Comm?", {{true, scan::f1 + 2}, {true, scan::down}, {true, scan::down}, {true, scan::down}}, {space},
     "read-only: values are not programmed"},
    {"a terminal line", {{true, scan::f1 + 3}}, {{false, '<'}, enter}, "read-only: no terminal line is sent", false},
    {"a key macro", {{true, scan::f1 + 3}}, {alt_1}, "read-only: no key macro is sent", false},
    {"a baud rate change", {{true, scan::f1 + 3}}, {alt_b}, "read-only: the line settings are not changed", false},
    {"a parity change", {{true, scan::f1 + 3}}, {alt_p}, "read-only: the line settings are not changed", false},
    {"F8 on the fault log", {{true, scan::f1 + 4}}, {f8}, "read-only: the fault history is not cleared"},
    {"F9 on the fault log", {{true, scan::f1 + 4}}, {f9}, "read-only: the fault history is not cleared"},
    {"Alt-S on the key definitions, after an edit", {{true, scan::f1 + 3}, alt_k}, {{false, 'x'}, enter, alt_s},
     "read-only: the key macros are not saved"},
    {"Alt-C on the key definitions", {{true, scan::f1 + 3}, alt_k}, {alt_c}, "read-only: the key macros are not saved"},
};

TEST(ReadOnly, EveryActionThatWouldSendOrClearIsRefusedAndNothingGoesOut) {
  // Each row gets its own monitor and folder contents, so a page, edit or notice left by one row
  // cannot reach the next.
  for (const refusal_case& c : refusals) {
    SCOPED_TRACE(c.name);
    monitor_options options;
    options.read_only = true;
    simulated_monitor t(options);
    // Both files are written before start(), so the program comes up with one fault that F8 or F9
    // could clear and a macro on Alt-1 that could be sent.
    std::ofstream(t.folder() / "tarvok.flt") << "12/01/26\t10:10:00\tUnit A\tprepared fault\n";
    const std::string macros = "<Alt>0 -\t\"none\"\n<Alt>1 -\t\"<11/ET_^M\"\n";
    std::ofstream(t.folder() / "tarvok.key") << macros;
    ASSERT_FALSE(t.start().has_value()) << t.errors();
    t.run_for(12.5);
    for (const dos_key& key : c.to_page) t.press(key, 0.2);
    t.run_for(1);
    // Taken after the page has been opened, so frames sent on the way there are not held against
    // the refused keys.
    const platform::Time before = t.now();
    for (const dos_key& key : c.refused) t.press(key, 0.2);
    t.run_for(0.5);
    const std::vector<wire_frame> sent = t.frames_since(before);
    if (!c.polled) {
      EXPECT_TRUE(sent.empty());
    }
    for (const wire_frame& f : sent) EXPECT_TRUE(is_query(f.text)) << "only queries go out: " << f.text;
    EXPECT_EQ(t.text_at(25, 2, static_cast<int>(c.message.size())), c.message);
    EXPECT_FALSE(t.program().edit.edit_active) << "no edit holds polling";
    EXPECT_FALSE(t.program().terminal.selecting());
    // Still the one prepared fault: a history that had been cleared would count 0.
    EXPECT_EQ(t.program().history.faults.count(), 1u);
    EXPECT_EQ(t.read_file("tarvok.key"), macros) << "tarvok.key is not written";
    // The notice stands ten seconds, on a page that polls nothing as on the others.
    t.run_for(9);
    EXPECT_EQ(t.text_at(25, 2, static_cast<int>(c.message.size())), c.message) << "9.5 s after the key";
    t.run_for(1);
    // Blanks of the message's own width: the checks at 0.5 + 9 = 9.5 s and 10.5 s close in on the
    // ten seconds from both sides.
    EXPECT_EQ(t.text_at(25, 2, static_cast<int>(c.message.size())), std::string(c.message.size(), ' '))
        << "10.5 s after the key";
  }
}

TEST(ReadOnly, PollingTheClearOfLatchesAndBrowsingStillWork) {
  monitor_options options;
  options.read_only = true;
  simulated_monitor t(options);
  std::ofstream(t.folder() / "tarvok.flt") << "12/01/26\t10:10:00\tUnit A\tfirst\n12/01/26\t10:11:00\tUnit B\tsecond\n";
  ASSERT_FALSE(t.start().has_value()) << t.errors();
  t.run_for(12.5);
  EXPECT_EQ(t.text_at(7, 34, 9), "14250.000") << "polled";
  t.control("fault A HPA on");
  // The fault is held for a whole poll cycle so that the unit's turn comes round while it is on;
  // the same wait after switching it off lets the recovery be read.
  t.run_for(12.5);
  t.control("fault A HPA off");
  t.run_for(12.5);
  // The star marks a fault that is over but still latched. Without it the F6 check below would
  // have nothing to clear.
  ASSERT_EQ(t.text_at(12, 49, 3), "OK*");
  t.press({true, scan::f1 + 5});  // F6
  t.run_for(2);
  EXPECT_EQ(t.text_at(12, 49, 3), "OK ") << "F6 clears the latches";
  t.press({true, scan::f1 + 4}, 0.2);  // F5
  t.press({true, scan::down}, 0.2);
  t.run_for(0.5);
  // The HPA fault was logged last and heads the list, so one step down from it reaches "second",
  // the later of the two prepared entries.
  EXPECT_EQ(t.text_at(8, 44, 6), "second") << "the selection moved to the older entry";
  EXPECT_EQ(t.colour_at(8, 44), t.program().colours.field_colour);
  // Two prepared entries plus the HPA fault: clearing the latches with F6 leaves the log as it
  // was.
  EXPECT_EQ(t.program().history.faults.count(), 3u);
}

}  // namespace
}  // namespace tarvok::testing
