// Field selection and value editing on the status page: the field rings, the
// cursor within a field, typing, the choice cycles, merging and committing.
#include "input/field_editing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "input/field_selection.h"
#include "unit/input/status_page_run.h"

namespace tarvok::input {
namespace {

using platform::dos_key;

// The first member tells the two kinds of key apart: true goes with a scan code, for the arrows
// and Home, and false with a character code, for Tab, Space, Backspace and Esc.
constexpr dos_key up{true, platform::scan::up};
constexpr dos_key down{true, platform::scan::down};
constexpr dos_key left{true, platform::scan::left};
constexpr dos_key right{true, platform::scan::right};
constexpr dos_key home{true, platform::scan::home};
constexpr dos_key tab{false, 9};
constexpr dos_key space{false, 32};
constexpr dos_key backspace{false, 8};
constexpr dos_key esc{false, 27};

// Gives the field reached after each press; the one selected before the first press is not in the
// result.
std::vector<field_ref> walk(status_page_run& r, dos_key key, int steps) {
  std::vector<field_ref> seen;
  for (int i = 0; i < steps; ++i) {
    r.press(key);
    seen.push_back(r.selected());
  }
  return seen;
}

TEST(FieldRings, RedundantDownVisitsEighteenFieldsUnitByUnitAndUpRetracesThem) {
  status_page_run r;
  ASSERT_EQ(r.selected(), (field_ref{0, 0}));
  const std::vector<field_ref> downs = walk(r, down, 18);
  std::vector<field_ref> expected;
  for (int unit = 0; unit < 3; ++unit)
    for (int field = 0; field < 6; ++field) expected.push_back({unit, field});
  // The walk starts on {0, 0} and lists it last, when the ring closes at the eighteenth press, so
  // the list in unit order is turned by one.
  std::rotate(expected.begin(), expected.begin() + 1, expected.end());  // starting from switch field 1
  EXPECT_EQ(downs, expected);
  EXPECT_EQ(walk(r, up, 2), (std::vector<field_ref>{{2, 5}, {2, 4}}));
  r.select(1, 0);
  EXPECT_EQ(walk(r, up, 1), (std::vector<field_ref>{{0, 5}})) << "Up from field 0 goes to the previous unit's field 5";
}

TEST(FieldRings, SingleRingIsUnitAAloneAndTabAndHomeStayOnIt) {
  status_page_run r(false);
  ASSERT_EQ(r.selected(), (field_ref{1, 0}));
  EXPECT_EQ(walk(r, up, 2), (std::vector<field_ref>{{1, 5}, {1, 4}}));
  // The two presses of Up ended on {1, 4}, so Down reaches field 5 and then wraps to field 0 of
  // the same unit.
  EXPECT_EQ(walk(r, down, 2), (std::vector<field_ref>{{1, 5}, {1, 0}}));
  r.select(1, 3);
  EXPECT_EQ(walk(r, tab, 1), (std::vector<field_ref>{{1, 0}}));
  r.select(1, 3);
  EXPECT_EQ(walk(r, home, 1), (std::vector<field_ref>{{1, 0}}));
  EXPECT_EQ(r.cursor(), (platform::TextPosition{7, 34}));
}

TEST(FieldRings, RedundantTabGoesSwitchUnitAUnitBAndHomeToTheSwitch) {
  status_page_run r;
  r.select(0, 3);
  // Tab goes to field 0 of the next unit, whichever field it starts from.
  EXPECT_EQ(walk(r, tab, 3), (std::vector<field_ref>{{1, 0}, {2, 0}, {0, 0}}));
  r.select(2, 4);
  r.press(home);
  EXPECT_EQ(r.selected(), (field_ref{0, 0}));
  EXPECT_EQ(r.cursor(), (platform::TextPosition{7, 10}));
}

TEST(FieldCursor, RightPassesTheLastCharacterOnceThenWrapsAndLeftWrapsToTheLast) {
  status_page_run r;
  r.select(1, 0);  // UCF: nine wide, at column 34
  struct step {
    dos_key key;
    int column;
    int cursor_col;
  };
  // Columns count from 1, so column 9 is screen column 34 + 8 = 42. Right from there stops once at
  // column 10, just past the text, and only the next press wraps to 1. Left from 1 goes to 9 and
  // skips that extra place.
  const std::vector<step> steps = {
      {left, 9, 42},  {right, 10, 43}, {right, 1, 34}, {right, 2, 35}, {left, 1, 34}, {left, 9, 42},
  };
  for (const step& s : steps) {
    r.press(s.key);
    EXPECT_EQ(r.m.edit.edit_column, s.column);
    EXPECT_EQ(r.m.edit.edit_ptr, static_cast<std::size_t>(s.column - 1));
    EXPECT_EQ(r.cursor().col, s.cursor_col);
  }
  EXPECT_EQ(r.m.edit.edit_buffer, "XXXXX.XXX") << "moving changes no text";
  EXPECT_FALSE(r.m.edit.edit_active);
}

TEST(FieldTyping, PastTheEndReplacesTheLastCharacterInUpperCase) {
  status_page_run r;
  r.select(0, 1);  // ULM: four wide
  // Four letters fill the field and leave the cursor past the end, at column 5. The fifth letter
  // replaces the U and gives MANA, and the cursor stays at screen column 10 + 4 = 14.
  r.type("manua");
  EXPECT_TRUE(r.m.edit.edit_active);
  EXPECT_TRUE(r.m.edit.edit_hold[0]);
  EXPECT_EQ(r.m.edit.edit_column, 5);
  EXPECT_EQ(typed_text(r.m.edit), "MANA");
  EXPECT_EQ(r.shown(4), "MANA");
  EXPECT_EQ(r.cursor().col, 14);
  EXPECT_EQ(r.value(0, 1), "XXXX") << "the table changes only at Enter";
}

TEST(FieldTyping, LeftFromTheStartThenTypingReplacesTheLastCharacter) {
  status_page_run r;
  r.value(1, 0) = "14250.000";
  r.select(1, 0);
  // Left wraps to column 9, so the 5 falls on the last digit and the merge keeps the eight
  // characters before it.
  r.press(left);
  r.type("5");
  merge_edit(r.m.edit);
  EXPECT_EQ(r.m.edit.edit_buffer, "14250.005");
}

TEST(FieldTyping, BackspaceEndsTheTextWhereItGoesBack) {
  status_page_run r;
  r.value(1, 0) = "14250.000";
  r.select(1, 0);
  r.type("99");
  // The second 9 is dropped from the typed text and its cell is blanked; the old value does not
  // show through while the edit lasts.
  r.press(backspace);
  EXPECT_EQ(typed_text(r.m.edit), "9");
  EXPECT_EQ(r.shown(2), "9 ");
  EXPECT_EQ(r.cursor().col, 35);
  r.press(backspace);
  r.press(backspace);  // at column 1: nothing
  EXPECT_EQ(r.m.edit.edit_column, 1);
}

TEST(FieldTyping, NotAvailableFieldRefusesKeysAndCycles) {
  status_page_run r;
  r.value(0, 1) = "N/A ";
  r.select(0, 1);
  r.type("M");
  r.press(space);
  EXPECT_FALSE(r.m.edit.edit_active);
  EXPECT_EQ(r.m.edit.edit_buffer, "N/A ");
}

struct merge_case {
  const char* saved;
  std::vector<dos_key> before;  // cursor moves before typing
  const char* typed;
  const char* merged;
};

TEST(MergeEdit, TypedTextOverlaysTheOldValue) {
  // Typed characters replace the old ones place by place, and what lies beyond them is kept. Three
  // presses of Right put the cursor on column 4, so the 9 replaces the 5 of 14250.000. WARM has
  // four characters against three in "ON ", so nothing of the old text remains.
  const std::vector<merge_case> cases = {
      {"14250.000", {}, "14", "14250.000"},
      {"14250.000", {}, "6", "64250.000"},
      {"14250.000", {right, right, right}, "9", "14290.000"},
      {"XX.X", {}, "7", "7X.X"},
      {"ON ", {}, "WARM", "WARM"},  // longer than the old text: taken whole
  };
  for (const merge_case& c : cases) {
    SCOPED_TRACE(std::string(c.saved) + " + " + c.typed);
    status_page_run r;
    r.value(1, 0) = c.saved;
    r.select(1, 0);
    for (const dos_key& k : c.before) r.press(k);
    r.type(c.typed);
    merge_edit(r.m.edit);
    EXPECT_EQ(r.m.edit.edit_buffer, c.merged);
  }
}

TEST(CommitEdit, CutsAtTheFirstBlankIntoTheField) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"NO  ", "NO"}, {"ON ", "ON"}, {"MAN ", "MAN"}, {"14250.000", "14250.000"}, {" 12", ""}};
  for (const auto& [buffer, stored] : cases) {
    status_page_run r;
    r.select(0, 1);
    // The buffer is set directly, without typing or merging, so that the cut alone is tested. A
    // blank in front cuts everything and stores an empty value.
    r.m.edit.edit_buffer = buffer;
    commit_edit(r.fields());
    EXPECT_EQ(r.value(0, 1), stored) << '"' << buffer << '"';
    EXPECT_EQ(r.m.edit.edit_ptr, 0u);
  }
}

struct cycle_case {
  const char* name;
  int unit;
  int field;
  const char* from;
  std::array<bool, 3> programmed;  // unit A's pre-selects
  const char* to;                  // nullptr: no cycle, a blank is typed
};

TEST(StatusCycles, SpaceAtTheFirstColumnCyclesEveryChoiceField) {
  // RF goes from ON to OFF to WRM and back to ON. SEL goes to the next programmed number and
  // wraps: with 1 and 3 programmed, 1 skips to 3 and 3 returns to 1, while NONE takes the first
  // one programmed. Where there is no other to go to, the text stays exactly as it was, without
  // the padding to four that a step gives.
  const std::vector<cycle_case> cases = {
      {"ULS A", 0, 0, "A  ", {}, "B"},
      {"ULS B", 0, 0, "B  ", {}, "A"},
      {"ULS placeholder", 0, 0, "X  ", {}, "A"},
      {"DLS", 0, 2, "A  ", {}, "B"},
      {"ULM AUTO", 0, 1, "AUTO", {}, "MAN "},
      {"ULM MAN", 0, 1, "MAN ", {}, "AUTO"},
      {"DLM", 0, 3, "AUTO", {}, "MAN "},
      {"RF ON", 1, 1, "ON ", {}, "OFF"},
      {"RF OFF", 1, 1, "OFF", {}, "WRM"},
      {"RF WRM", 1, 1, "WRM", {}, "ON "},
      {"SEL 1 to 3", 1, 5, "1", {true, false, true}, "3   "},
      {"SEL 3 wraps to 1", 1, 5, "3", {true, false, true}, "1   "},
      {"SEL NONE to first", 1, 5, "NONE", {false, true, true}, "2   "},
      {"SEL no other programmed", 1, 5, "2", {false, true, false}, "2"},
      {"SEL none programmed", 1, 5, "NONE", {false, false, false}, "NONE"},
      {"ASA has no cycle", 0, 4, "11 ", {}, nullptr},
      {"UCF has no cycle", 1, 0, "14250.000", {}, nullptr},
  };
  for (const cycle_case& c : cases) {
    SCOPED_TRACE(c.name);
    status_page_run r;
    r.m.devices.units[1].preset_programmed = c.programmed;
    r.value(c.unit, c.field) = c.from;
    r.select(c.unit, c.field);
    r.press(space);
    EXPECT_TRUE(r.m.edit.edit_active) << "Space starts an edit";
    if (c.to == nullptr) {
      // A typed blank moves the cursor on to column 2, whereas a cycle leaves it at column 1,
      // where the next Space can cycle again.
      EXPECT_EQ(typed_text(r.m.edit), " ");
      EXPECT_EQ(r.m.edit.edit_column, 2);
    } else {
      EXPECT_EQ(r.m.edit.edit_buffer, c.to);
      EXPECT_EQ(r.shown(static_cast<int>(std::string(c.to).size())), c.to);
      EXPECT_EQ(r.m.edit.edit_column, 1);
    }
  }
}

TEST(StatusCycles, SpaceAfterTheFirstColumnIsTypedAsABlank) {
  status_page_run r;
  r.value(0, 1) = "AUTO";
  r.select(0, 1);
  r.press(right);
  r.press(space);
  // The A that Right passed over counts as part of the typed text, which runs from the start of
  // the field to the cursor.
  EXPECT_EQ(typed_text(r.m.edit), "A ");
}

TEST(FieldBlanking, HeadBlanksFourCellsAndKeepsTheCursorAtTheStart) {
  status_page_run r;
  r.select(1, 0);
  r.type("14300");
  // Of the five digits on the screen the first four become blanks and the last stays, so the
  // blanking does not depend on how much was typed.
  blank_field_head(r.fields());
  EXPECT_EQ(r.shown(5), "    0");
  EXPECT_EQ(r.cursor(), (platform::TextPosition{7, 34}));
}

TEST(EditCancel, EscEndsTheEditAndRedrawsTheTableValue) {
  status_page_run r;
  r.value(0, 1) = "AUTO";
  r.select(0, 1);
  r.type("zz");
  // Nothing typed reaches the table. The screen gets AUTO back over the ZZ, the holds of all three
  // units end, and the cursor returns to the first column of the field.
  r.press(esc);
  EXPECT_FALSE(r.m.edit.edit_active);
  EXPECT_EQ(r.m.edit.edit_hold, (std::array<bool, 3>{}));
  EXPECT_EQ(r.shown(4), "AUTO");
  EXPECT_EQ(r.cursor(), (platform::TextPosition{8, 10}));
}

}  // namespace
}  // namespace tarvok::input
