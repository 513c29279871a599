/*
 * Draws the communication and utility page and reads it back by cell and by pixel, for the
 * redundant layout with three boxes and the single one with just the middle box. The constant
 * tested bundles the page's draw functions with its field table, and the tests hand it to the
 * shared checks or build a shown_page from it. Redrawing goes by the entries: a value is written
 * when its shown flag is off, and the flag is on once the page has been drawn. Positions are given
 * as row, then column.
 */
#include "screens/comm_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen_checks.h"
#include "state/field_tables.h"

namespace tarvok::screens {
namespace {

constexpr colour_set colours = test_colours;

// Gives the two draw functions one signature, as the page description takes a single redraw
// function. The switch has a draw function of its own without a unit number, while units A and B
// share one and are told apart by theirs.
void redraw_comm(platform::Screen& screen, const colour_set& c, state::device_state& devices, int unit) {
  if (unit == state::switch_unit) draw_switch_comm(screen, c, devices);
  else draw_unit_comm(screen, c, devices, unit);
}

constexpr page_under_test tested{page_id::comm_util, show_comm_screen, redraw_comm, state::field_table::comm};

TEST(ScreensComm, RedundantHeadingsLabelsAndPlaceholders) {
  const shown_page page(tested, true);
  const int field = colours.field_colour, heading = colours.heading_colour;
  // The columns follow from the middle box. The switch box lies 26 columns to its left, as LOCK at
  // 36 and 10 shows. For unit B the headings move 26 to the right, 31 to 57, but the labels 27, 36
  // to 63, so one offset does not fit both. The X runs are placeholders that stand until a value
  // is drawn.
  expect_placed(page.screen, {
                                 {4, 5, "COMMUNICATION SETUP", heading},  {4, 31, "COMMUNICATION SETUP", heading},
                                 {4, 57, "COMMUNICATION SETUP", heading}, {13, 6, "UTILITY FUNCTIONS", heading},
                                 {13, 32, "UTILITY FUNCTIONS", heading},  {13, 58, "UTILITY FUNCTIONS", heading},
                                 {6, 6, "Address   = X  ", field},        {7, 6, "Baud Rate = XXXX ", field},
                                 {8, 6, "Parity    = XX", field},         {10, 4, "Acquire Comm? = NO ", field},
                                 {15, 10, "LOCK = XX", field},
                                 {6, 32, "Address   = XX ", field},       {7, 32, "Baud Rate = XXXX ", field},
                                 {10, 30, "Acquire Comm? = NO ", field},  {15, 36, "LOCK = XX", field},
                                 {17, 36, " RFJ = XXX", field},           {18, 36, " RSW = XXX  ", field},
                                 {21, 36, "CLNA = NO ", field},           {23, 36, " XFE = XXX", field},
                                 {6, 59, "Address   = XXX", field},       {8, 59, "Parity    = XX", field},
                                 {10, 57, "Acquire Comm? = NO ", field},  {15, 63, "LOCK = XX", field},
                                 {19, 63, " LFE = XXX", field},           {22, 63, "CHPA = NO ", field},
                                 {23, 63, " XFE = XXX", field},
                             });
  EXPECT_EQ(page.screen.text_at(1, 19, 42), "REDUNDANT CONFIGURATION - COMM/UTIL SCREEN");
  // The switch unit has no utility switches.
  for (int row = 17; row <= 23; ++row) EXPECT_EQ(page.screen.text_at(row, 2, 24), std::string(24, ' ')) << row;
  // The switch box has just these five entries, address to lock, while the units have more. Their
  // flags are on after the first draw, so a redraw would leave them alone.
  for (const auto& row : page.devices.comm_fields)
    for (int f = 0; f < 5; ++f) EXPECT_TRUE(row[static_cast<std::size_t>(f)].shown) << row[static_cast<std::size_t>(f)].label;
}

TEST(ScreensComm, DividerInEveryUsedBox) {
  // Multiplied before it is divided, since 4 / 9 in integers would give 0.
  constexpr int y = 4 * platform::pixel_height / 9 - 32;
  const shown_page redundant(tested, true);
  // One x for each box: left, middle and right.
  for (int x : {100, 300, 500}) EXPECT_EQ(redundant.screen.pixel(x, y), colours.box_colour) << x;
  const shown_page single(tested, false);
  EXPECT_EQ(single.screen.pixel(300, y), colours.box_colour);
  EXPECT_EQ(single.screen.pixel(100, y), 0);
  EXPECT_EQ(single.screen.pixel(500, y), 0);
}

TEST(ScreensComm, MarkStrokesUnderTheChoiceLetters) {
  const shown_page redundant(tested, true);
  // A label that begins with a blank has its letter one column further on: " RSW" starts at column
  // 36, so its mark belongs at 37, while "CLNA" starts at 36 and has it right there.
  const std::vector<marked_letter> marks = {
      {7, 6, 'B'},   {8, 6, 'P'},   {10, 4, 'A'},  {15, 10, 'L'},                                 // switch unit
      {7, 32, 'B'},  {8, 32, 'P'},  {10, 30, 'A'}, {15, 36, 'L'}, {18, 37, 'R'}, {19, 37, 'L'},  // unit A
      {20, 37, 'L'}, {21, 36, 'C'}, {22, 36, 'C'}, {23, 37, 'X'},
      {7, 59, 'B'},  {8, 59, 'P'},  {10, 57, 'A'}, {15, 63, 'L'}, {18, 64, 'R'}, {19, 64, 'L'},  // unit B
      {20, 64, 'L'}, {21, 63, 'C'}, {22, 63, 'C'}, {23, 64, 'X'},
  };
  for (const auto& m : marks) expect_marked(redundant.screen, m);
  // These rows have a label but no mark, so the checks catch strokes drawn under each row alike.
  for (int col : {6, 32, 59}) expect_not_marked(redundant.screen, 6, col);  // Address
  for (int col : {37, 64}) expect_not_marked(redundant.screen, 17, col);    // RFJ

  const shown_page single(tested, false);
  expect_marked(single.screen, {7, 32, 'B'});
  expect_marked(single.screen, {23, 37, 'X'});
  EXPECT_FALSE(single.screen.cell_has_pixels(7, 6));
  EXPECT_FALSE(single.screen.cell_has_pixels(7, 59));
}

TEST(ScreensComm, SingleTransceiverShowsOnlyTheMiddleBox) {
  const shown_page page(tested, false);
  const int heading = colours.heading_colour;
  expect_not_in_use_notes(page.screen);
  expect_placed(page.screen, {
                                 {4, 31, "COMMUNICATION SETUP", heading},
                                 {13, 32, "UTILITY FUNCTIONS", heading},
                                 {6, 32, "Address   = XX ", colours.field_colour},
                             });
  EXPECT_EQ(page.screen.text_at(1, 16, 48), "SINGLE MVX-7700 CONFIGURATION - COMM/UTIL SCREEN");
  EXPECT_EQ(page.screen.text_at(4, 5, 19), std::string(19, ' '));
  EXPECT_EQ(page.screen.text_at(6, 6, 15), std::string(15, ' '));
  EXPECT_EQ(page.screen.text_at(6, 59, 15), std::string(15, ' '));
  // An entry whose box is absent must stay unshown; the flag would otherwise claim that its value
  // is on the screen already.
  for (int unit : {state::switch_unit, state::unit_b})
    EXPECT_FALSE(page.devices.comm_fields[static_cast<std::size_t>(unit)][0].shown) << unit;
}

TEST(ScreensComm, FirstSelectionAndCursorPerConfiguration) {
  // The cursor stands on the first character of the value: the label up to the blank after "=" is
  // 12 characters long, so column 6 gives 18 and column 32 gives 44.
  expect_first_selection(tested, true, {state::switch_unit, 0}, {6, 18});
  expect_first_selection(tested, false, {state::unit_a, 0}, {6, 44});
}

TEST(ScreensComm, ValuesBlankedAndColouredByContent) {
  const int heading = colours.heading_colour, field = colours.field_colour;
  // A row gives the unit, the entry, the value before, the new value, the text then seen and its
  // colour. Blanks fill up the field so that nothing of the old value is left: 300 after 19200 is
  // seen as 300 and two blanks. N/A takes the heading colour in the two unit cases, but keeps the
  // field colour for the switch.
  const std::vector<value_case> cases = {
      {0, 1, "9600 ", "19200", "19200", field},
      {0, 1, "19200", "300", "300  ", field},
      {2, 1, "19200", "9600", "9600 ", field},
      {1, 7, "ON", "N/A", "N/A", heading},
      {2, 8, "OFF", "N/A", "N/A", heading},
      {0, 4, "LK", "N/A", "N/A", field},  // the switch unit's values know no colour rule
      {1, 6, "INDEP", "DEP  ", "DEP  ", field},
      {2, 0, "255", "7", "7    ", field},
      {1, 11, "N/A", "ON", "ON ", field},
  };
  expect_values(tested, cases);
}

TEST(ScreensComm, OnlyUnshownEntriesAreDrawnAndThePositionIsKept) {
  shown_page page(tested, true);
  page.entry(state::unit_a, 1).value = "4800";  // changed, but said to be on screen already
  page.entry(state::unit_a, 4).value = "LK";
  page.entry(state::unit_a, 4).shown = false;
  page.screen.set_text_position(8, 18);
  draw_unit_comm(page.screen, colours, page.devices, state::unit_a);
  // The placeholder is still there, because the flag decides and not a comparison of values. Code
  // that changes a value has to clear the flag too, or the screen keeps the old text.
  EXPECT_EQ(page.screen.text_at(7, 44, 5), "XXXX ");
  EXPECT_EQ(page.screen.text_at(15, 43, 2), "LK");
  // Writing the value on row 15 uses the same text position and colour, so both must be put back
  // afterwards.
  EXPECT_EQ(page.screen.text_position(), (platform::TextPosition{8, 18}));
  EXPECT_EQ(page.screen.text_colour(), colours.text_colour);

  page.entry(state::switch_unit, 2).value = "OD";
  page.entry(state::switch_unit, 2).shown = false;
  draw_switch_comm(page.screen, colours, page.devices);
  // Here the value lands on the very cell where the text position stands, and the position must
  // still not end up behind it.
  EXPECT_EQ(page.screen.text_at(8, 18, 2), "OD");
  EXPECT_EQ(page.screen.text_position(), (platform::TextPosition{8, 18}));
}

}  // namespace
}  // namespace tarvok::screens
