/*
 * Tests the rules that decide whether text from the device replaces the text held in a
 * field_entry. The store functions return true on a replacement and record the outcome in shown,
 * which tells whether the display is up to date. store_text compares whole texts, store_choice
 * makes a looser test picked by the incoming text, and copy_text cuts to length without touching
 * shown.
 */
#include "state/change_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvok::state {
namespace {

// shown starts as true so that a replacement is visible as a change to false. The default length
// of 9 just fits "XXXXX.XXX".
field_entry holding(std::string text, int max_len = 9) {
  field_entry e;
  e.value = std::move(text);
  e.max_len = max_len;
  e.shown = true;
  return e;
}

enum class rule { text, choice };

struct rule_case {
  rule r;
  std::string stored;
  std::string incoming;
  bool replaced;
  std::string result;
};

// The text rule is exact, so "5 " and "5" differ. The choice rule may find two different texts
// equal; it then returns false and keeps the stored one.
TEST(StateChangeRules, TextAndSignatureRules) {
  const std::vector<rule_case> cases = {
      {rule::text, "XX.X", "17.5", true, "17.5"},
      {rule::text, "17.5", "17.5", false, "17.5"},
      {rule::text, "5 ", "5", true, "5"},
      {rule::text, "", "", false, ""},
      {rule::choice, "X  ", "A", true, "A"},
      {rule::choice, "N/A", "A", false, "N/A"},  // a stored N/A passes the "A" test
      {rule::choice, "N/A", "B", true, "B"},
      {rule::choice, "A", "B", true, "B"},
      {rule::choice, "B", "A", true, "A"},
      {rule::choice, "MAN", "AUTO", true, "AUTO"},  // "AUTO" looks only at the first character
      {rule::choice, "AUTO", "AUTO", false, "AUTO"},
      {rule::choice, "AUTO", "MAN", true, "MAN"},
      {rule::choice, "ON", "N/A", false, "ON"},  // a stored ON passes the "N/A" test
      {rule::choice, "OFF", "N/A", true, "N/A"},
      {rule::choice, "N/A", "ON", false, "N/A"},
      {rule::choice, "OFF", "ON", true, "ON"},
      {rule::choice, "WRM", "OFF", true, "OFF"},
      {rule::choice, "ON", "WRM", true, "WRM"},
      {rule::choice, "XXX", "OFF", true, "OFF"},
      {rule::choice, "NONE", "1", true, "1"},
      {rule::choice, "1", "1", false, "1"},
      {rule::choice, "2", "3", true, "3"},
      {rule::choice, "N/A", "NONE", false, "N/A"},
      {rule::choice, "XXXXX.XXX", "N/A    ", true, "N/A    "},
      {rule::choice, "N/A    ", "N/A    ", false, "N/A    "},
      {rule::choice, "XXXX", "NONE", true, "NONE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored + " <- " + c.incoming);
    field_entry e = holding(c.stored);
    const bool replaced = c.r == rule::text ? store_text(e, c.incoming) : store_choice(e, c.incoming);
    EXPECT_EQ(replaced, c.replaced);
    EXPECT_EQ(e.value, c.result);
    EXPECT_EQ(e.shown, !c.replaced);
  }
}

TEST(StateChangeRules, LongTextsAreCutToTheBufferAndThenCountAsUnchanged) {
  field_entry e = holding("XXX", 3);
  EXPECT_TRUE(store_text(e, "1234"));
  EXPECT_EQ(e.value, "123");
  // The incoming text is cut before the comparison: "1234" becomes "123", which is already held.
  EXPECT_FALSE(store_text(e, "1234"));  // same device text again: no redraw
  // The first store had cleared the flag, so an unchanged store sets it to true and does not
  // merely leave it alone.
  EXPECT_TRUE(e.shown);

  field_entry empty = holding("", 0);
  // With a length of 0 the text is cut to nothing, which equals the empty value already held.
  EXPECT_FALSE(store_text(empty, "ABC"));
  EXPECT_EQ(empty.value, "");
}

TEST(StateChangeRules, CopyTextKeepsTheShownFlag) {
  field_entry e = holding("XX ", 3);
  copy_text(e, "12345");
  EXPECT_EQ(e.value, "123");
  // The value did change here, yet the flag stays true, unlike after store_text.
  EXPECT_TRUE(e.shown);
}

}  // namespace
}  // namespace tarvok::state
