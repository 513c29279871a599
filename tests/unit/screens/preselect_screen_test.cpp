/*
 * Checks the pre-select page through the shared helpers: shown_page draws it whole, then gives
 * single fields new texts and redraws their unit. Units A and B hold three pre-selects of six
 * fields, so a field index is six times the pre-select's place from zero plus the offset within
 * it. A field's shown flag drives redrawing: false asks for it to be written, and drawing sets it
 * to true. The single configuration uses unit A's box and leaves the other two to notes.
 */
#include "screens/preselect_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen_checks.h"
#include "state/field_tables.h"

namespace tarvok::screens {
namespace {

constexpr colour_set colours = test_colours;

// Binds the helpers to this page. The table must be the one that the redraw function reads, or
// update would change entries that are never drawn.
constexpr page_under_test tested{page_id::preselect, show_preselect_screen, draw_unit_preselects, state::field_table::preselect};

TEST(ScreensPreselect, RedundantHeadingsLabelsAndPlaceholders) {
  const shown_page page(tested, true);
  const int field = colours.field_colour, text = colours.text_colour, heading = colours.heading_colour;
  expect_placed(page.screen, {
                                 {4, 34, "PRE-SELECT #1", heading},  {11, 34, "PRE-SELECT #2", heading},
                                 {18, 34, "PRE-SELECT #3", heading}, {4, 60, "PRE-SELECT #1", heading},
                                 {11, 60, "PRE-SELECT #2", heading}, {18, 60, "PRE-SELECT #3", heading},
                                 {6, 29, "PROG/CLR = NO  ", field},  {13, 29, "PROG/CLR = NO  ", field},
                                 {20, 29, "PROG/CLR = NO  ", field}, {6, 55, "PROG/CLR = NO  ", field},
                                 {20, 55, "PROG/CLR = NO  ", field},
                                 {8, 28, "UCF = XXXXX.XXX", text},   {9, 28, "DCF = XXXXX.XXX", text},
                                 {8, 44, "UCA = XX.X", text},        {9, 44, "DCA = XX.X", text},
                                 {7, 44, "         ", text},         {22, 28, "UCF = XXXXX.XXX", text},
                                 {23, 44, "DCA = XX.X", text},       {15, 54, "UCF = XXXXX.XXX", text},
                                 {16, 70, "DCA = XX.X", text},       {23, 54, "DCF = XXXXX.XXX", text},
                             });
  EXPECT_EQ(page.screen.text_at(1, 18, 43), "REDUNDANT CONFIGURATION - PRE-SELECT SCREEN");
  // The switch unit has no pre-selects: its box holds nothing.
  for (int row = 4; row <= 23; ++row) EXPECT_EQ(page.screen.text_at(row, 2, 24), std::string(24, ' ')) << row;
  // Drawing the page must mark the entries of both units as shown, or the next redraw would write
  // them all again.
  for (int unit : {state::unit_a, state::unit_b})
    for (const auto& entry : page.devices.preselect_fields[static_cast<std::size_t>(unit)])
      EXPECT_TRUE(entry.shown) << "unit " << unit << " " << entry.label;
}

TEST(ScreensPreselect, DividersBetweenThePreselectsOfTheUsedBoxes) {
  // For a height of 480 pixels these give 160 - 8 = 152 and 288 - 24 = 264, the heights the
  // frame's divider cases use.
  constexpr int first = platform::pixel_height / 3 - 8, second = 3 * platform::pixel_height / 5 - 24;
  const shown_page redundant(tested, true);
  for (int y : {first, second}) {
    // x 300 lies in the middle box, 500 in the right one and 100 in the switch unit's, which has
    // no pre-selects to divide.
    EXPECT_EQ(redundant.screen.pixel(300, y), colours.box_colour) << y;
    EXPECT_EQ(redundant.screen.pixel(500, y), colours.box_colour) << y;
    EXPECT_EQ(redundant.screen.pixel(100, y), 0) << y;
  }
  const shown_page single(tested, false);
  EXPECT_EQ(single.screen.pixel(300, first), colours.box_colour);
  EXPECT_EQ(single.screen.pixel(500, first), 0);
}

TEST(ScreensPreselect, MarkStrokesUnderTheProgClrLabels) {
  const shown_page redundant(tested, true);
  for (int row : {6, 13, 20}) {
    expect_marked(redundant.screen, {row, 29, 'P'});
    expect_marked(redundant.screen, {row, 55, 'P'});
    expect_not_marked(redundant.screen, row + 2, 28);  // UCF
  }
  const shown_page single(tested, false);
  expect_marked(single.screen, {13, 29, 'P'});
  // Unit B's labels are not drawn in this configuration, so a stroke left at their place would
  // underline nothing.
  EXPECT_FALSE(single.screen.cell_has_pixels(13, 55));
}

TEST(ScreensPreselect, SingleTransceiverShowsOnlyTheMiddleBox) {
  const shown_page page(tested, false);
  const int heading = colours.heading_colour;
  expect_not_in_use_notes(page.screen);
  expect_placed(page.screen, {
                                 {4, 34, "PRE-SELECT #1", heading},
                                 {6, 29, "PROG/CLR = NO  ", colours.field_colour},
                                 {8, 34, "XXXXX.XXX", colours.text_colour},
                             });
  EXPECT_EQ(page.screen.text_at(1, 16, 49), "SINGLE MVX-7700 CONFIGURATION - PRE-SELECT SCREEN");
  EXPECT_EQ(page.screen.text_at(4, 60, 13), std::string(13, ' '));
  EXPECT_EQ(page.screen.text_at(6, 55, 15), std::string(15, ' '));
  // Entries that were not drawn must not claim to be on screen.
  for (const auto& entry : page.devices.preselect_fields[state::unit_b]) EXPECT_FALSE(entry.shown) << entry.label;
}

// The cursor belongs on the value, not the label: "PROG/CLR = " takes 11 cells from column 29, so
// the value starts at column 40.
TEST(ScreensPreselect, FirstSelectionIsUnitAsFirstProgClr) {
  expect_first_selection(tested, true, {state::unit_a, 0}, {6, 40});
  expect_first_selection(tested, false, {state::unit_a, 0}, {6, 40});
}

// A new text must blank the rest of its field: nine cells for a frequency, four for an attenuation
// or PROG/CLR. "N/A" over "14250.000" thus leaves six blanks. The content picks the colour, with
// "N/A" taking the heading colour.
TEST(ScreensPreselect, ValuesBlankedAndColouredByContent) {
  const int heading = colours.heading_colour, field = colours.field_colour, text = colours.text_colour;
  const std::vector<value_case> cases = {
      {1, 1, "14250.000", "N/A", "N/A      ", heading},      // UCF: nothing of the old text stays
      {1, 2, "11950.000", "      ", "         ", text},       // DCF of an empty pre-select
      {2, 13, "14250.000", "9999.875", "9999.875 ", text},   // unit B, pre-select 3
      {1, 4, "25.4", "5 ", "5   ", text},
      {2, 11, "10.5", "N/A", "N/A ", heading},
      {1, 9, "XXX", "   ", "   ", text},
      {1, 6, "NO  ", "PROG", "PROG", field},
      {2, 12, "PROG", "CLR ", "CLR ", field},
  };
  expect_values(tested, cases);
}

TEST(ScreensPreselect, FrequencyBlankStopsBeforeTheAttenuationLabel) {
  shown_page page(tested, true);
  // Pre-selects are counted from 1 here, so this is field 8, on row 16.
  page.update(state::unit_b, state::preselect_field(2, state::preselect_dcf), "N/A");
  // The frequency fills columns 60 to 68 and the next label starts at 70. Blanking two cells too
  // many would eat its first letter.
  EXPECT_EQ(page.screen.text_at(16, 54, 22), "DCF = N/A       DCA = ");
}

TEST(ScreensPreselect, OnlyUnshownEntriesAreDrawnAndThePositionIsKept) {
  // Both entries are changed but just one is flagged as not shown. The first must keep its
  // placeholder on screen, which proves that the flag and not the text decides.
  shown_page page(tested, true);
  page.entry(state::unit_a, 1).value = "12000.000";  // changed, but said to be on screen already
  page.entry(state::unit_a, 7).value = "13000.000";
  page.entry(state::unit_a, 7).shown = false;
  page.screen.set_text_position(13, 40);
  draw_unit_preselects(page.screen, colours, page.devices, state::unit_a);
  EXPECT_EQ(page.screen.text_at(8, 34, 9), "XXXXX.XXX");
  EXPECT_EQ(page.screen.text_at(15, 34, 9), "13000.000");
  // The same field of unit B stays as it was, since the redraw was asked for unit A.
  EXPECT_EQ(page.screen.text_at(15, 60, 9), "XXXXX.XXX");
  EXPECT_EQ(page.screen.text_position(), (platform::TextPosition{13, 40}));
  EXPECT_EQ(page.screen.text_colour(), colours.text_colour);
}

}  // namespace
}  // namespace tarvok::screens
