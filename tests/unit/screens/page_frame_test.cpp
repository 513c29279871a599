/*
 * Checks what the shared page frame leaves on a Screen: titles, key legend, unit headings, status
 * texts, boxes and dividers. The tests draw on a fresh Screen and read its cells or pixels back.
 * Texts are placed by row and column counted from 1, outlines by x and y counted from 0, so the
 * two kinds of coordinates must not be mixed. Where a test parks the cursor or sets a colour first
 * and compares it afterwards, it holds the drawing function to restoring the caller's state.
 */
#include "screens/page_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen_checks.h"
#include "screens/key_definitions_screen.h"
#include "state/field_tables.h"

namespace tarvok::screens {
namespace {

// Every role its own colour, so a wrong role shows.
constexpr colour_set colours{15, 14, 7, 12, 9, 11, 13, 0};

// Compares the colour of blanks too, which expect_placed skips. The trailing blank of "No
// Communication " must therefore have been written in the given colour, not just be an empty cell.
void expect_text(const platform::Screen& screen, int row, int col, const std::string& text, int colour) {
  EXPECT_EQ(screen.text_at(row, col, static_cast<int>(text.size())), text) << "at (" << row << ", " << col << ")";
  for (int i = 0; i < static_cast<int>(text.size()); ++i)
    EXPECT_EQ(screen.cell(row, col + i).colour, colour) << "colour at (" << row << ", " << col + i << ")";
}

// The column is stated per case because it does not follow from the length by halving the free
// space: titles of 43 and of 45 characters both start at column 18.
struct title_case {
  page shown;
  bool redundant;
  std::string text;
  int col;
};

TEST(ScreensPageTitle, TextAndColumnPerPageAndConfiguration) {
  const std::vector<title_case> cases = {
      {page::status, true, "REDUNDANT CONFIGURATION - STATUS SCREEN", 20},
      {page::status, false, "SINGLE MVX-7700 CONFIGURATION - STATUS SCREEN", 18},
      {page::preselect, true, "REDUNDANT CONFIGURATION - PRE-SELECT SCREEN", 18},
      {page::preselect, false, "SINGLE MVX-7700 CONFIGURATION - PRE-SELECT SCREEN", 16},
      {page::comm_util, true, "REDUNDANT CONFIGURATION - COMM/UTIL SCREEN", 19},
      {page::comm_util, false, "SINGLE MVX-7700 CONFIGURATION - COMM/UTIL SCREEN", 16},
      {page::terminal, true, "REDUNDANT CONFIGURATION - TERMINAL MODE", 20},
      {page::terminal, false, "SINGLE MVX-7700 CONFIGURATION - TERMINAL MODE", 18},
      {page::key_definitions, true, "REDUNDANT CONFIGURATION - TERMINAL MODE", 20},
      {page::key_definitions, false, "SINGLE MVX-7700 CONFIGURATION - TERMINAL MODE", 18},
      {page::fault_log, true, "REDUNDANT CONFIGURATION - CURRENT FAULT LOG", 18},
      {page::fault_log, false, "SINGLE MVX-7700 CONFIGURATION - CURRENT FAULT LOG", 16},
  };
  for (const auto& c : cases) {
    platform::Screen screen;
    screen.set_text_colour(colours.text_colour);
    // An arbitrary place away from the title, so a title writer that moves the cursor and does not
    // put it back is noticed.
    screen.set_text_position(9, 33);
    const page_title& title = title_of(c.shown, c.redundant);
    // Key definitions are drawn by their own function, which must place the shared terminal title
    // and add a second line. The other pages need no more than the title writer.
    if (c.shown == page::key_definitions) {
      show_key_definitions(screen, colours, title, {});
    } else {
      write_page_title(screen, title);
    }
    expect_text(screen, 1, c.col, c.text, colours.text_colour);
    // Blanks up to the column before the title prove that it starts exactly there. For column 20
    // these are columns 1 to 19.
    EXPECT_EQ(screen.text_at(1, 1, c.col - 1), std::string(static_cast<std::size_t>(c.col - 1), ' ')) << c.text;
    // The second line is 30 characters long. On the other pages the same 30 cells must be blank,
    // so the key definitions line cannot slip into their titles.
    const std::string second_line = c.shown == page::key_definitions ? "KEY DEFINITION / MACROS SCREEN" : "";
    EXPECT_EQ(screen.text_at(2, 24, 30), second_line.empty() ? std::string(30, ' ') : second_line) << c.text;
    // Keeping the cursor is demanded of write_page_title alone; show_key_definitions draws a whole
    // page and is left out of this check.
    if (c.shown != page::key_definitions) {
      EXPECT_EQ(screen.text_position(), (platform::TextPosition{9, 33}));
    }
  }
}

TEST(ScreensPageFrame, KeyLegendInTheColourInForce) {
  platform::Screen screen;
  // Colour 3 is no role in the colour set above, so a legend drawn in a fixed role instead of the
  // colour in force would fail.
  screen.set_text_colour(3);
  screen.set_text_position(12, 40);
  draw_key_legend(screen);
  // This line is 79 characters long and fills columns 1 to 79, so one more character would run
  // past the page's text window.
  expect_text(screen, 26, 1,
              "<F1> - Status scrn, <F2> - Pre-Selects, <F3> - Comm. scrn, <F4> - Terminal Mode", 3);
  expect_text(screen, 27, 12, "<F5> - Fault Log, <F6> - Clear faults, <F7> - Exit program", 3);
  EXPECT_EQ(screen.text_position(), (platform::TextPosition{12, 40}));
}

TEST(ScreensPageFrame, UnitHeadingsOfARedundantSystem) {
  auto devices = state::make_device_state();
  devices.units[state::switch_unit].status_text = "CPX-880 V2.1";
  // The trailing blank belongs to the text: with "UNIT B: " it makes 25 characters, columns 55 to
  // 79. Unit A is left as make_device_state sets it.
  devices.units[state::unit_b].status_text = "No Communication ";
  platform::Screen screen;
  screen.set_text_colour(colours.text_colour);
  draw_unit_headings(screen, colours, true, devices);
  expect_text(screen, 2, 7, "CPX-880 V2.1", colours.text_colour);
  expect_text(screen, 2, 29, "UNIT A: No Communication", colours.text_colour);
  expect_text(screen, 2, 55, "UNIT B: No Communication ", colours.text_colour);
  EXPECT_EQ(screen.text_colour(), colours.text_colour);
}

// The two unused headings are written in the heading colour while unit A stays in text_colour, so
// the function has to switch colours and end on the one it found.
TEST(ScreensPageFrame, UnitHeadingsOfASingleTransceiver) {
  const auto devices = state::make_device_state();
  platform::Screen screen;
  screen.set_text_colour(colours.text_colour);
  screen.set_text_position(7, 34);
  draw_unit_headings(screen, colours, false, devices);
  expect_text(screen, 2, 7, "  Not In Use", colours.heading_colour);
  expect_text(screen, 2, 55, "      Not In Use", colours.heading_colour);
  expect_text(screen, 2, 29, "UNIT A: No Communication", colours.text_colour);
  EXPECT_EQ(screen.text_colour(), colours.text_colour);
  EXPECT_EQ(screen.text_position(), (platform::TextPosition{7, 34}));
}

TEST(ScreensPageFrame, StatusTextIsRewrittenInPlace) {
  auto devices = state::make_device_state();
  platform::Screen screen;
  screen.set_text_colour(colours.text_colour);
  draw_unit_headings(screen, colours, true, devices);
  devices.units[state::unit_a].status_text = "MVX-7700";
  screen.set_text_position(10, 34);
  write_status_text(screen, devices, state::unit_a);
  // Unit A's text starts at column 37, after "UNIT A: ". Eight characters replace sixteen, and the
  // blanks up to column 53 show that the old tail is gone, while unit B's heading from column 55
  // must stay untouched.
  EXPECT_EQ(screen.text_at(2, 29, 25), "UNIT A: MVX-7700         ");
  EXPECT_EQ(screen.text_at(2, 55, 24), "UNIT B: No Communication");
  EXPECT_EQ(screen.text_position(), (platform::TextPosition{10, 34}));
}

// A longer text (18 characters, the most a status text holds) and then a
// shorter one, or a warning, must leave nothing of the longer behind.
TEST(ScreensPageFrame, ShorterStatusTextErasesTheLongerOneWhole) {
  struct slot {
    int unit;
    int col;
    int width;  // unit B's slot ends at the window's right edge
  };
  const std::string longest = "D0D08196D0D08196AB";
  for (const slot s : {slot{state::switch_unit, 7, 18}, slot{state::unit_a, 37, 18}, slot{state::unit_b, 63, 17}}) {
    SCOPED_TRACE("unit " + std::to_string(s.unit));
    auto devices = state::make_device_state();
    platform::Screen screen;
    // No page frame is drawn here, so the window is set by hand. Without it unit B's text would
    // not meet the right edge that this test is about.
    screen.set_text_window(device_window.top, device_window.left, device_window.bottom, device_window.right);
    devices.units[s.unit].status_text = longest;
    write_status_text(screen, devices, s.unit);
    // In unit B's 17 cells the 18th character, the final B, must be cut off. The other two slots
    // show the text whole.
    EXPECT_EQ(screen.text_at(2, s.col, s.width), longest.substr(0, s.width));
    devices.units[s.unit].status_text = "MVX-7700 V2.10";
    write_status_text(screen, devices, s.unit);
    EXPECT_EQ(screen.text_at(2, s.col, s.width), "MVX-7700 V2.10" + std::string(s.width - 14, ' '));

    // The long text is put back first so that the warning, too, has something longer to erase. At
    // 17 characters it leaves one blank in an 18-cell slot and none in unit B's.
    devices.units[s.unit].status_text = longest;
    write_status_text(screen, devices, s.unit);
    write_status_alert(screen, colours, s.unit, "No Communication ");
    EXPECT_EQ(screen.text_at(2, s.col, s.width), "No Communication " + std::string(s.width - 17, ' '));
    EXPECT_EQ(screen.text_at(3, 1, 80), std::string(80, ' '));  // nothing wrapped onto the next row
  }
}

struct pixel_point {
  int x;
  int y;
};

void expect_box_colour(const platform::Screen& screen, const std::vector<pixel_point>& points, const char* what) {
  for (const auto& p : points)
    EXPECT_EQ(screen.pixel(p.x, p.y), colours.box_colour) << what << " at (" << p.x << ", " << p.y << ")";
}

TEST(ScreensPageFrame, OuterRectangleAndUnitBoxes) {
  const auto devices = state::make_device_state();
  platform::Screen screen;
  // The frame sets a text window and writes in several places, yet the cursor must come back here.
  // No text colour is set beforehand, but the call must still end in text_colour.
  screen.set_text_position(5, 5);
  draw_page_frame(screen, colours, page::status, title_of(page::status, true), true, devices);
  expect_box_colour(screen, {{0, 35}, {639, 35}, {0, 392}, {639, 392}, {320, 35}, {320, 392}, {0, 200}, {639, 200}},
                    "outer rectangle");
  expect_box_colour(screen, {{4, 39}, {211, 39}, {4, 388}, {211, 388}, {100, 39}, {100, 388}, {4, 200}, {211, 200}},
                    "switch unit box");
  expect_box_colour(screen, {{216, 39}, {421, 39}, {216, 388}, {421, 388}, {216, 200}, {421, 200}}, "middle box");
  expect_box_colour(screen, {{426, 39}, {635, 39}, {426, 388}, {635, 388}, {426, 200}, {635, 200}}, "right box");
  EXPECT_EQ(screen.pixel(213, 200), 0);  // the gap between two boxes
  EXPECT_EQ(screen.pixel(2, 37), 0);
  EXPECT_EQ(screen.text_window(), (platform::TextWindow{1, 1, 27, 79}));
  EXPECT_EQ(screen.text_position(), (platform::TextPosition{5, 5}));
  EXPECT_EQ(screen.text_colour(), colours.text_colour);
  EXPECT_EQ(screen.text_at(1, 20, 39), "REDUNDANT CONFIGURATION - STATUS SCREEN");
  EXPECT_EQ(screen.text_at(2, 29, 24), "UNIT A: No Communication");
  EXPECT_EQ(screen.text_at(27, 12, 16), "<F5> - Fault Log");
}

struct box_span {
  int x1;
  int x2;
};
// The same left and right sides as the boxes tested above; if the box layout moves, both places
// must change together.
constexpr box_span left_box{4, 211}, middle_box{216, 421}, right_box{426, 635};

// Each pair is a box and the y of a horizontal line across it. Listing absent lines as well
// catches a divider drawn on the wrong page or in an unused box.
struct divider_case {
  page shown;
  bool redundant;
  std::vector<std::pair<box_span, int>> present;
  std::vector<std::pair<box_span, int>> absent;
};

TEST(ScreensPageFrame, DividersPerPage) {
  const std::vector<divider_case> cases = {
      {page::status, true, {}, {{left_box, 181}, {middle_box, 152}, {middle_box, 181}, {right_box, 264}}},
      {page::preselect, true, {{middle_box, 152}, {middle_box, 264}, {right_box, 152}, {right_box, 264}},
       {{left_box, 152}, {left_box, 264}, {middle_box, 181}}},
      {page::preselect, false, {{middle_box, 152}, {middle_box, 264}}, {{right_box, 152}, {right_box, 264}}},
      {page::comm_util, true, {{left_box, 181}, {middle_box, 181}, {right_box, 181}}, {{middle_box, 152}}},
      {page::comm_util, false, {{middle_box, 181}}, {{left_box, 181}, {right_box, 181}}},
  };
  const auto devices = state::make_device_state();
  for (const auto& c : cases) {
    platform::Screen screen;
    draw_page_frame(screen, colours, c.shown, title_of(c.shown, c.redundant), c.redundant, devices);
    // The end points lie one pixel inside the box, because the sides themselves have the box
    // colour and would pass without a divider. For the middle box the points are x 217, 318 and
    // 420.
    for (const auto& [box, y] : c.present)
      expect_box_colour(screen, {{box.x1 + 1, y}, {(box.x1 + box.x2) / 2, y}, {box.x2 - 1, y}}, "divider");
    for (const auto& [box, y] : c.absent)
      EXPECT_EQ(screen.pixel((box.x1 + box.x2) / 2, y), 0) << "no divider at x " << box.x1 << ", y " << y;
  }
}

}  // namespace
}  // namespace tarvok::screens
