/*
 * Checks the status page in both configurations: its layout, mark strokes, first selection and the
 * redrawing of single values. The shared helpers draw the page whole, then change a field, clear
 * its shown flag and redraw the unit. Unlike the pre-select page, the switch unit has fields of
 * its own here and is drawn by a separate function, so a small adapter picks the right one.
 * Colours depend on both the field and its text.
 */
#include "screens/status_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen_checks.h"
#include "state/field_tables.h"

namespace tarvok::screens {
namespace {

constexpr colour_set colours = test_colours;

// Gives the two drawing functions the one signature that page_under_test needs. The switch unit's
// function takes no unit number, so the choice has to be made here.
void redraw_status(platform::Screen& screen, const colour_set& c, state::device_state& devices, int unit) {
  if (unit == state::switch_unit) draw_switch_status(screen, c, devices);
  else draw_unit_status(screen, c, devices, unit);
}

constexpr page_under_test tested{page_id::status, show_status_screen, redraw_status, state::field_table::status};

TEST(ScreensStatus, RedundantHeadingsLabelsAndPlaceholders) {
  const shown_page page(tested, true);
  const int field = colours.field_colour, text = colours.text_colour, heading = colours.heading_colour;
  expect_placed(page.screen, {
                                 {4, 4, "OPERATING", heading},  {5, 6, "STATUS", heading},
                                 {4, 19, "FAULT", heading},     {14, 3, "MAINTENANCE", heading},
                                 {4, 30, "OPERATING", heading}, {5, 45, "STATUS", heading},
                                 {14, 29, "MAINTENANCE", heading}, {15, 32, "STATUS", heading},
                                 {4, 56, "OPERATING", heading}, {4, 71, "FAULT", heading},
                                 {14, 55, "MAINTENANCE", heading}, {15, 58, "STATUS", heading},
                                 {7, 4, "ULS = ", field},       {12, 4, "ASB = ", field},
                                 {17, 4, "XVA = ", text},       {19, 4, " 5V = ", text},
                                 {7, 17, "XVA = ", text},       {16, 17, "DLS = ", text},
                                 {7, 28, "UCF = ", field},      {8, 28, " RF = ", field},
                                 {17, 29, "UCT = ", text},      {18, 43, "DCM = ", text},
                                 {7, 54, "UCF= ", field},       {12, 54, "SEL = ", field},
                                 {7, 69, "RST = ", text},
                                 {7, 10, "X  ", field},         {17, 10, "XX.X V", text},
                                 {19, 10, "X.X V", text},       {7, 23, "XXX", text},
                                 {7, 34, "XXXXX.XXX", field},   {17, 35, "+XX C", text},
                                 {18, 75, "XXX", text},         {10, 60, "XXXXX.XXX", field},
                             });
  EXPECT_EQ(page.screen.text_at(1, 20, 39), "REDUNDANT CONFIGURATION - STATUS SCREEN");
  // Covers the fields of all units, the switch unit's included, since a redundant system draws all
  // three boxes.
  for (const auto& row : page.devices.status_fields)
    for (const auto& entry : row) EXPECT_TRUE(entry.shown) << entry.label;
}

TEST(ScreensStatus, MarkStrokesUnderTheChoiceLetters) {
  const shown_page redundant(tested, true);
  // With cells 8 pixels wide and 16 high, the letter at row 7, column 4 has its stroke at y = 7 *
  // 16 - 2 = 110, from x = 3 * 8 = 24 to 31. The other points are ends of strokes worked out the
  // same way.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{
           {24, 110}, {31, 110}, {24, 126}, {31, 158}, {232, 126}, {239, 126}, {224, 190}, {440, 126}, {439, 190}})
    EXPECT_EQ(redundant.screen.pixel(x, y), colours.mark_colour) << "(" << x << ", " << y << ")";
  // One pixel right of the stroke and one above it are empty, so it is no wider than its letter
  // and does not grow upwards.
  EXPECT_EQ(redundant.screen.pixel(32, 110), 0);
  EXPECT_EQ(redundant.screen.pixel(24, 109), 0);

  const shown_page single(tested, false);
  EXPECT_EQ(single.screen.pixel(232, 126), colours.mark_colour);
  // The strokes of the switch unit and unit B must vanish together with their labels; the middle
  // box keeps its own.
  EXPECT_EQ(single.screen.pixel(24, 110), 0);
  EXPECT_EQ(single.screen.pixel(440, 126), 0);
}

// A redundant system starts on the switch unit, a single one on unit A because the switch unit's
// box is unused. Both labels take six cells, so the cursor lands at 4 + 6 = 10 or 28 + 6 = 34.
TEST(ScreensStatus, FirstSelectionAndCursorPerConfiguration) {
  expect_first_selection(tested, true, {state::switch_unit, 0}, {7, 10});
  expect_first_selection(tested, false, {state::unit_a, 0}, {7, 34});
}

TEST(ScreensStatus, SingleTransceiverShowsOnlyTheMiddleBox) {
  const shown_page page(tested, false);
  const int heading = colours.heading_colour;
  expect_not_in_use_notes(page.screen);
  expect_placed(page.screen, {
                                 {2, 7, "  Not In Use", heading},
                                 {2, 55, "      Not In Use", heading},
                                 {4, 30, "OPERATING", heading},
                                 {7, 28, "UCF = ", colours.field_colour},
                                 {7, 34, "XXXXX.XXX", colours.field_colour},
                             });
  EXPECT_EQ(page.screen.text_at(1, 18, 45), "SINGLE MVX-7700 CONFIGURATION - STATUS SCREEN");
  // The cells where the redundant page has headings and labels must be blank, as the notes stand
  // on other rows.
  EXPECT_EQ(page.screen.text_at(4, 4, 9), "         ");
  EXPECT_EQ(page.screen.text_at(7, 4, 6), "      ");
  EXPECT_EQ(page.screen.text_at(7, 54, 15), std::string(15, ' '));
  for (int unit : {state::switch_unit, state::unit_b})
    for (const auto& entry : page.devices.status_fields[static_cast<std::size_t>(unit)])
      EXPECT_FALSE(entry.shown) << "unit " << unit << " " << entry.label;
}

// Each pair of texts goes from one content to another, so leftovers and stale colours both show. A
// unit sign follows the value: "12.5 V" becomes "5.0 V " and the old V must be erased. A
// temperature of "N/A" loses its C, while a voltage of "N/A" keeps its V. The colour is compared
// in the value's first cell.
TEST(ScreensStatus, ValuesBlankedAndColouredByContent) {
  const int fault = colours.fault_colour, heading = colours.heading_colour, field = colours.field_colour,
            text = colours.text_colour;
  const std::vector<value_case> cases = {
      {0, 12, "OK ", "FLT", "FLT", fault},
      {0, 12, "FLT", "OK ", "OK ", text},
      {0, 19, "OK ", "N/A", "N/A", heading},
      {0, 0, "AUTO", "A", "A   ", field},
      {0, 1, "AUTO", "N/A", "N/A ", heading},
      {0, 6, "12.5", "5.0", "5.0 V ", text},
      {0, 7, "12.5", "N/A", "N/A V", text},  // the voltages know no colour rule
      {1, 0, "14250.000", "N/A    ", "N/A      ", heading},
      {1, 3, "XXXXX.XXX", "12000.500", "12000.500", field},
      {2, 0, "14250.000", "N/A    ", "N/A      ", heading},
      {1, 1, "ON", "OFF", "OFF   ", field},  // selectable texts ignore the "F" rule
      {1, 5, "NONE", "2", "2     ", field},
      {1, 6, "+25", "N/A", "N/A  ", heading},
      {1, 7, "N/A", "-5", "-5 C ", text},
      {2, 6, "+25", "+31", "+31 C", text},
      {1, 8, "OK ", "FLT", "FLT", fault},
      {2, 19, "FLT", "OK*", "OK*", text},
      {2, 10, "OK ", "N/A", "N/A", heading},
  };
  expect_values(tested, cases);
}

// The value has nine cells, columns 34 to 42 for unit A and 60 to 68 for unit B, and the next
// label follows at once. A tenth blank would erase the R of "RST" or the P of "PS5".
TEST(ScreensStatus, FrequencyBlankStopsAtTheNeighbouringLabel) {
  shown_page page(tested, true);
  page.update(state::unit_a, 0, "14250.000");
  page.update(state::unit_a, 0, "N/A    ");
  page.update(state::unit_b, 3, "14250.000");
  page.update(state::unit_b, 3, "N/A    ");
  EXPECT_EQ(page.screen.text_at(7, 28, 21), "UCF = N/A      RST = ");
  EXPECT_EQ(page.screen.text_at(10, 54, 21), "DCF = N/A      PS5 = ");
}

TEST(ScreensStatus, OnlyUnshownEntriesAreDrawn) {
  shown_page page(tested, true);
  // A reference, so the changes below reach the state that the page draws from.
  auto& row = page.devices.status_fields[state::unit_a];
  row[2].value = "10.5";  // changed, but said to be on screen already
  row[4].value = "12.0";
  row[4].shown = false;
  // The cursor is parked on a value in the box being redrawn, as it is while a field is selected,
  // and must be back there afterwards.
  page.screen.set_text_position(9, 34);
  page.screen.set_text_colour(colours.text_colour);
  draw_unit_status(page.screen, colours, page.devices, state::unit_a);
  EXPECT_EQ(page.screen.text_at(9, 34, 4), "XX.X");
  // Field 4 stands on row 11, two rows below the skipped field 2, so the redraw went past an entry
  // already shown and still reached this one.
  EXPECT_EQ(page.screen.text_at(11, 34, 4), "12.0");
  EXPECT_TRUE(row[4].shown);
  EXPECT_EQ(page.screen.text_position(), (platform::TextPosition{9, 34}));
  EXPECT_EQ(page.screen.text_colour(), colours.text_colour);

  // The same rules for the switch unit's own drawing function. "FLT" is written in the fault
  // colour, so text_colour has to be restored after it.
  page.devices.status_fields[state::switch_unit][12].value = "FLT";
  page.devices.status_fields[state::switch_unit][12].shown = false;
  page.screen.set_text_position(7, 10);
  draw_switch_status(page.screen, colours, page.devices);
  EXPECT_EQ(page.screen.text_at(9, 23, 3), "FLT");
  EXPECT_EQ(page.screen.text_position(), (platform::TextPosition{7, 10}));
  EXPECT_EQ(page.screen.text_colour(), colours.text_colour);
}

}  // namespace
}  // namespace tarvok::screens
