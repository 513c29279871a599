/*
 * Drives a Screen through text, window, scrolling and pixel calls and reads back the cells and
 * pixels it holds. Text positions count from 1 inside the current text window, cell, text_at and
 * cell_has_pixels take absolute rows and columns, and pixels count from 0, so much of the
 * arithmetic converts between the three. A character wipes the pixels of its cell, which is why
 * the scrolling fixture draws its pixels after its text. The last tests follow the generation
 * numbers and stamps that tell a caller which cells changed.
 */
#include "platform/terminal/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tarvok::platform {
namespace {

// One run of out_text and what it must leave behind. The window is top, left, bottom, right in
// absolute cells, while start and end are relative to it: in the window {3, 2, 5, 6} the start {2,
// 3} is absolute row 4, column 4.
struct text_case {
  std::string name;
  TextWindow window;
  TextPosition start;
  std::string text;
  std::vector<std::pair<int, std::string>> rows;  // absolute row, text from column 1
  TextPosition end;
};

TEST(PlatformScreenText, WritesWrapsAndScrollsInsideTheWindow) {
  // The window {3, 2, 5, 6} holds three lines of five. The 17 letters a to q fill abcde, fghij and
  // klmno; the o takes the last cell, which scrolls abcde away at once, and pq goes on the freed
  // bottom line, ending at {3, 3}.
  const std::vector<text_case> cases{
      {"plain", {1, 1, 30, 80}, {2, 5}, "abc", {{2, "    abc "}}, {2, 8}},
      {"wraps at the window's right edge", {3, 2, 5, 6}, {1, 1}, "abcdefg", {{3, " abcde  "}, {4, " fg     "}}, {2, 3}},
      {"scrolls when a line falls below the window", {3, 2, 5, 6}, {1, 1}, "abcdefghijklmnopq",
       {{2, "        "}, {3, " fghij  "}, {4, " klmno  "}, {5, " pq     "}, {6, "        "}}, {3, 3}},
      {"carriage return goes to column 1", {3, 2, 5, 6}, {2, 3}, "ab\rX", {{4, " X ab  "}}, {2, 2}},
      {"line feed goes to column 1 of the next line", {3, 2, 5, 6}, {1, 3}, "ab\ncd", {{3, "   ab  "}, {4, " cd    "}},
       {2, 3}},
      {"line feed on the last line scrolls", {3, 2, 5, 6}, {3, 1}, "x\ny", {{4, " x     "}, {5, " y     "}}, {3, 2}},
      {"filling the last cell scrolls at once", {3, 2, 4, 3}, {2, 1}, "ab", {{3, " ab "}, {4, "    "}}, {2, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    // The window comes before the position, because setting a window moves the position back to
    // its first cell and a start set earlier would be lost.
    screen.set_text_window(c.window.top, c.window.left, c.window.bottom, c.window.right);
    screen.set_text_position(c.start.row, c.start.col);
    screen.out_text(c.text);
    // Reading starts at absolute column 1, not at the window's left edge, so the blanks around the
    // expected text also prove that nothing was written beside the window.
    for (const auto& [row, text] : c.rows) EXPECT_EQ(screen.text_at(row, 1, static_cast<int>(text.size())), text) << row;
    EXPECT_EQ(screen.text_position(), c.end);
  }
}

TEST(PlatformScreenText, WritesInTheTextColourAndKeepsEveryByte) {
  Screen screen;
  screen.set_text_colour(12);
  std::string all;
  for (int b = 0; b < 256; ++b) {
    // Carriage return and line feed move the position instead of filling a cell. Left in, they
    // would break the one byte to one cell mapping that the loop below relies on; without them 254
    // bytes remain.
    if (b != '\r' && b != '\n') all.push_back(static_cast<char>(b));
  }
  screen.out_text(all);
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Byte i sits at row i / screen_columns + 1 and column i % screen_columns + 1. With 80
    // columns, i = 85 is row 2, column 6.
    const Cell& cell = screen.cell(static_cast<int>(i) / screen_columns + 1, static_cast<int>(i) % screen_columns + 1);
    // The cast matters where char is signed: byte 200 would be -56 there and never equal the
    // unsigned value in the cell.
    EXPECT_EQ(cell.ch, static_cast<std::uint8_t>(all[i])) << i;
    EXPECT_EQ(cell.colour, 12);
  }
}

struct position_case {
  TextPosition asked;
  TextPosition kept;
};

// The window has three rows of five columns. Row and column are clamped separately, so {-5, 3}
// keeps its column and becomes {1, 3}, while {9, 9} ends in the last cell, {3, 5}.
TEST(PlatformScreenText, PositionsAreWindowRelativeAndClamped) {
  const std::vector<position_case> cases{
      {{2, 4}, {2, 4}}, {{0, 0}, {1, 1}}, {{-5, 3}, {1, 3}}, {{9, 9}, {3, 5}}, {{3, 5}, {3, 5}}, {{3, 6}, {3, 5}}};
  Screen screen;
  screen.set_text_window(3, 2, 5, 6);
  for (const auto& c : cases) {
    screen.set_text_position(c.asked.row, c.asked.col);
    EXPECT_EQ(screen.text_position(), c.kept) << c.asked.row << "," << c.asked.col;
    // The window starts at row 3, column 2, so its position {1, 1} is absolute {3, 2}: add top - 1
    // = 2 to the row and left - 1 = 1 to the column.
    EXPECT_EQ(screen.cursor_absolute(), (TextPosition{c.kept.row + 2, c.kept.col + 1}));
  }
}

TEST(PlatformScreenText, NewWindowOrClearedScreenStartsAtItsFirstCell) {
  Screen screen;
  screen.set_text_position(10, 10);
  screen.set_text_window(3, 2, 23, 50);
  EXPECT_EQ(screen.text_position(), (TextPosition{1, 1}));
  screen.out_text("x");
  EXPECT_EQ(screen.cell(3, 2).ch, 'x');

  screen.set_text_position(5, 5);
  // Clearing the screen sends the position home but keeps the window, so the next text still
  // starts at absolute row 3, column 2.
  screen.clear_screen();
  EXPECT_EQ(screen.text_position(), (TextPosition{1, 1}));
  EXPECT_EQ(screen.text_window(), (TextWindow{3, 2, 23, 50}));
  EXPECT_EQ(screen.cell(3, 2).ch, ' ');

  // Edges outside the screen are pulled in one by one: 0 and -4 become 1, and each 99 becomes the
  // last row or column.
  screen.set_text_window(0, -4, 99, 99);
  EXPECT_EQ(screen.text_window(), (TextWindow{1, 1, screen_rows, screen_columns}));
}

// A window of rows 3 to 5, columns 2 to 4, inside lines of distinct letters,
// with one pixel in the middle of the window and one above and below it.
class PlatformScreenScroll : public ::testing::Test {
 protected:
  // Leaves row 2 as "@abc|", row 3 as "Adef|", row 4 as "Bghi|", row 5 as "Cjkl|" and row 6 as
  // "Dmno|". The first and last characters lie outside the window of columns 2 to 4, so a scroll
  // that moved too much would shift them.
  void SetUp() override {
    for (int row = 2; row <= 6; ++row) {
      // Each one-row window is six columns wide for five characters. A line that filled the
      // window's last cell would scroll itself away at once.
      screen.set_text_window(row, 1, row, 6);
      std::string line(1, static_cast<char>('@' + row - 2));
      for (int k = 0; k < 3; ++k) line.push_back(static_cast<char>('a' + 3 * (row - 2) + k));
      screen.out_text(line + "|");
    }
    screen.set_colour(9);
    // The pixels come after the text, since a character written later would wipe them from its
    // cell.
    for (const int row : {2, 4, 6}) plot_in_cell(row, 3);
    screen.set_text_window(3, 2, 5, 4);
    screen.set_text_position(2, 2);
  }
  // Sets a single pixel inside the cell, 3 from its left and 5 from its top, by drawing a line
  // that ends where it starts. With cells of 8 x 16, cell (4, 3) gives x = 2 * 8 + 3 = 19 and y =
  // 3 * 16 + 5 = 53. pixel_in_cell must use the same offsets.
  void plot_in_cell(int row, int col) {
    const int x = (col - 1) * cell_width + 3;
    const int y = (row - 1) * cell_height + 5;
    screen.move_to(x, y);
    screen.line_to(x, y);
  }
  bool pixel_in_cell(int row, int col) const {
    return screen.pixel((col - 1) * cell_width + 3, (row - 1) * cell_height + 5) != 0;
  }
  Screen screen;
};

// The "def" of row 3 leaves the window, rows 4 and 5 move up one, and row 5 is blanked between its
// untouched "C" and "|". The pixel of row 4 arrives in row 3 with its text, those in rows 2 and 6
// stay, and the text position does not follow the scroll.
TEST_F(PlatformScreenScroll, UpMovesCellsAndPixelsAndBlanksTheBottomLine) {
  screen.scroll_text_window(1);
  EXPECT_EQ(screen.text_at(2, 1, 5), "@abc|");
  EXPECT_EQ(screen.text_at(3, 1, 5), "Aghi|");
  EXPECT_EQ(screen.text_at(4, 1, 5), "Bjkl|");
  EXPECT_EQ(screen.text_at(5, 1, 5), "C   |");
  EXPECT_EQ(screen.text_at(6, 1, 5), "Dmno|");
  EXPECT_TRUE(pixel_in_cell(3, 3));
  EXPECT_FALSE(pixel_in_cell(4, 3));
  EXPECT_TRUE(pixel_in_cell(2, 3));
  EXPECT_TRUE(pixel_in_cell(6, 3));
  EXPECT_EQ(screen.text_position(), (TextPosition{2, 2}));
}

TEST_F(PlatformScreenScroll, DownMovesCellsAndPixelsAndBlanksTheTopLine) {
  // A negative count scrolls down: "jkl" is pushed out at the bottom, row 3 becomes blank, and the
  // middle pixel goes from row 4 to row 5.
  screen.scroll_text_window(-1);
  EXPECT_EQ(screen.text_at(2, 1, 5), "@abc|");
  EXPECT_EQ(screen.text_at(3, 1, 5), "A   |");
  EXPECT_EQ(screen.text_at(4, 1, 5), "Bdef|");
  EXPECT_EQ(screen.text_at(5, 1, 5), "Cghi|");
  EXPECT_EQ(screen.text_at(6, 1, 5), "Dmno|");
  EXPECT_TRUE(pixel_in_cell(5, 3));
  EXPECT_FALSE(pixel_in_cell(4, 3));
  EXPECT_TRUE(pixel_in_cell(2, 3));
  EXPECT_TRUE(pixel_in_cell(6, 3));
  EXPECT_EQ(screen.text_position(), (TextPosition{2, 2}));
}

TEST(PlatformScreenPixels, DrawingLimitedToRowsLeavesTheOtherRowsAsTheyAre) {
  Screen screen;
  screen.set_colour(14);
  // Both limits are included and count text rows, so 25 to 25 lets through the pixel rows 384 to
  // 399 of the long line.
  screen.limit_drawing_to_rows(25, 25);
  screen.move_to(0, 0);
  screen.line_to(0, 479);  // a line down the whole left edge
  // The limit stays in force until it is replaced; naming the whole screen lifts it.
  screen.limit_drawing_to_rows(1, screen_rows);
  for (int row = 1; row <= screen_rows; ++row) {
    EXPECT_EQ(screen.cell_has_pixels(row, 1), row == 25) << "row " << row;
  }
  // x = 8 is the first pixel column of cell column 2, which the first line never touched, so
  // pixels found there can come only from this line.
  screen.move_to(8, 0);
  screen.line_to(8, 479);
  EXPECT_TRUE(screen.cell_has_pixels(1, 2)) << "everywhere again";
  EXPECT_TRUE(screen.cell_has_pixels(screen_rows, 2));
}

TEST(PlatformScreenPixels, TextIsOpaqueOverPixels) {
  Screen screen;
  screen.set_colour(9);
  screen.rectangle(true, 0, 0, 23, 15);  // cells (1, 1) to (1, 3)
  screen.set_text_position(1, 2);
  screen.out_text("x");
  EXPECT_TRUE(screen.cell_has_pixels(1, 1));
  EXPECT_FALSE(screen.cell_has_pixels(1, 2));
  EXPECT_TRUE(screen.cell_has_pixels(1, 3));
}

// Whether a cell has pixels is kept as the pixels change; read back against
// the pixels themselves after every way they come and go.
TEST(PlatformScreenPixels, EveryCellKnowsWhetherItHasPixels) {
  Screen screen;
  // The slow but independent answer: looks at each pixel of the cell, where row r covers y from (r
  // - 1) * cell_height up to, but not including, r * cell_height.
  const auto scanned = [&screen](int row, int col) {
    for (int y = (row - 1) * cell_height; y < row * cell_height; ++y) {
      for (int x = (col - 1) * cell_width; x < col * cell_width; ++x) {
        if (screen.pixel(x, y) != 0) return true;
      }
    }
    return false;
  };
  // The steps build on one another on a single screen, so their order counts: the erasing and the
  // text need the filled box, and the downward scroll uses the window set by the upward one.
  const std::vector<std::pair<std::string, void (*)(Screen&)>> steps{
      {"line", [](Screen& s) { s.set_colour(9); s.move_to(3, 20); s.line_to(200, 90); }},
      {"filled box", [](Screen& s) { s.rectangle(true, 100, 100, 180, 140); }},
      {"erased in colour 0", [](Screen& s) { s.set_colour(0); s.rectangle(true, 100, 100, 140, 140); }},
      {"text over pixels", [](Screen& s) { s.set_text_position(7, 20); s.out_text("over the box"); }},
      {"fill", [](Screen& s) { s.set_colour(4); s.rectangle(false, 300, 300, 340, 330); s.flood_fill(310, 310, 4); }},
      {"scroll up", [](Screen& s) { s.set_text_window(5, 10, 22, 50); s.scroll_text_window(1); }},
      {"scroll down", [](Screen& s) { s.scroll_text_window(-3); }},
      {"clear", [](Screen& s) { s.clear_screen(); }},
  };
  for (const auto& [name, step] : steps) {
    step(screen);
    for (int row = 1; row <= screen_rows; ++row) {
      for (int col = 1; col <= screen_columns; ++col) {
        // Stops at the first mismatch, because one wrong step could otherwise report a failure for
        // thousands of cells.
        ASSERT_EQ(screen.cell_has_pixels(row, col), scanned(row, col)) << name << " at (" << row << ", " << col << ")";
      }
    }
  }
}

struct line_case {
  int x1, y1, x2, y2;
};

TEST(PlatformScreenPixels, LinesAreOnePixelWideAndIncludeBothEnds) {
  const std::vector<line_case> cases{{10, 10, 40, 10}, {10, 40, 10, 10}, {0, 0, 30, 30}, {50, 5, 10, 25}, {7, 7, 7, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1) + " to " + std::to_string(c.x2) + "," +
                 std::to_string(c.y2));
    Screen screen;
    screen.set_colour(5);
    screen.move_to(c.x1, c.y1);
    screen.line_to(c.x2, c.y2);
    EXPECT_EQ(screen.pixel(c.x1, c.y1), 5);
    EXPECT_EQ(screen.pixel(c.x2, c.y2), 5);
    int count = 0;
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 60; ++x) count += screen.pixel(x, y) != 0;
    }
    // A line takes one pixel for each step along its longer axis, plus the starting one. From (50,
    // 5) to (10, 25) that is max(40, 20) + 1 = 41, and the line from (7, 7) to itself gives 1. The
    // 60 x 60 area scanned holds all the cases.
    EXPECT_EQ(count, std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1);
  }
}

TEST(PlatformScreenPixels, DrawingInColourZeroErases) {
  Screen screen;
  screen.set_colour(14);
  screen.rectangle(true, 0, 0, 20, 20);
  screen.set_colour(0);
  screen.move_to(0, 10);
  screen.line_to(20, 10);
  EXPECT_EQ(screen.pixel(10, 10), 0);
  EXPECT_EQ(screen.pixel(10, 9), 14);
}

TEST(PlatformScreenPixels, OutlineRectangleLeavesTheInsideAndFillStopsAtItsBoundary) {
  Screen screen;
  screen.set_colour(9);
  // The corners come as (30, 10) and (20, 40), yet the box must span x 20 to 30 and y 10 to 40.
  screen.rectangle(false, 30, 10, 20, 40);  // corners in either order
  EXPECT_EQ(screen.pixel(20, 10), 9);
  EXPECT_EQ(screen.pixel(30, 40), 9);
  EXPECT_EQ(screen.pixel(25, 10), 9);
  EXPECT_EQ(screen.pixel(20, 25), 9);
  EXPECT_EQ(screen.pixel(25, 25), 0);

  screen.set_colour(4);
  screen.move_to(21, 30);
  screen.line_to(29, 30);  // another colour inside is filled over, not a boundary
  screen.set_colour(12);
  // The last argument is the boundary colour; the paint is the current colour, 12. The fill passes
  // over both colour 0 and the colour 4 line, and reaches the corners (21, 11) and (29, 39) just
  // inside the box.
  screen.flood_fill(25, 25, 9);
  EXPECT_EQ(screen.pixel(21, 11), 12);
  EXPECT_EQ(screen.pixel(29, 39), 12);
  EXPECT_EQ(screen.pixel(25, 30), 12);
  EXPECT_EQ(screen.pixel(20, 25), 9);
  EXPECT_EQ(screen.pixel(19, 25), 0);
  EXPECT_EQ(screen.pixel(31, 25), 0);

  screen.flood_fill(20, 20, 9);  // on the boundary: nothing
  EXPECT_EQ(screen.pixel(19, 20), 0);
}

// A U-shaped region: the fill must turn under the wall into the other arm.
TEST(PlatformScreenPixels, FillFollowsTheRegionAroundCorners) {
  Screen screen;
  screen.set_colour(9);
  screen.rectangle(false, 10, 10, 50, 50);
  // The wall hangs from the top edge down to y = 40, leaving a gap from y = 41 to 49. The fill
  // starts in the right arm, passes (30, 45) and must then climb the left arm again to reach (29,
  // 11).
  screen.move_to(30, 10);
  screen.line_to(30, 40);
  screen.set_colour(2);
  screen.flood_fill(40, 20, 9);
  EXPECT_EQ(screen.pixel(40, 20), 2);
  EXPECT_EQ(screen.pixel(30, 45), 2);
  EXPECT_EQ(screen.pixel(15, 20), 2);
  EXPECT_EQ(screen.pixel(29, 11), 2);
  EXPECT_EQ(screen.pixel(30, 30), 9);
  EXPECT_EQ(screen.pixel(5, 5), 0);
}

TEST(PlatformScreenPixels, ArcRunsCounterClockwiseFromEast) {
  Screen screen;
  screen.set_colour(3);
  // Angles are in degrees and y grows downwards, so 90 is the top point (100, 75) and 180 the left
  // point (75, 100). Halfway, 25 / sqrt(2) is about 17.7, which puts the arc at (82, 82).
  screen.arc(100, 100, 25, 90, 180);  // the top-left quarter
  EXPECT_EQ(screen.pixel(100, 75), 3);
  EXPECT_EQ(screen.pixel(75, 100), 3);
  EXPECT_EQ(screen.pixel(125, 100), 0);
  EXPECT_EQ(screen.pixel(100, 125), 0);
  EXPECT_EQ(screen.pixel(82, 82), 3);  // 25 / sqrt(2) from the centre
}

// The splash screen's frame: a rounded band of box colour with a black panel.
TEST(PlatformScreenPixels, RoundedFrameFilledAndHollowedLeavesABand) {
  Screen screen;
  screen.set_colour(9);
  screen.rounded_rectangle(135, 60, 465, 290, 25);
  screen.flood_fill(175, 100, 9);
  screen.set_colour(0);
  // The inner outline is drawn in colour 0 first, because the next fill stops at colour 0. Without
  // it the fill would run through the whole coloured area and take the band too.
  screen.rounded_rectangle(140, 65, 460, 285, 20);
  screen.flood_fill(175, 100, 0);

  EXPECT_EQ(screen.pixel(300, 62), 9);   // top band
  EXPECT_EQ(screen.pixel(137, 175), 9);  // left band
  EXPECT_EQ(screen.pixel(300, 288), 9);  // bottom band
  EXPECT_EQ(screen.pixel(300, 175), 0);  // panel
  EXPECT_EQ(screen.pixel(136, 61), 0);   // outside the rounded corner
  EXPECT_EQ(screen.pixel(300, 59), 0);
  EXPECT_EQ(screen.pixel(466, 175), 0);
}

TEST(PlatformScreen, EveryChangeAdvancesTheGeneration) {
  Screen screen;
  std::uint64_t last = screen.generation();
  const std::vector<std::pair<std::string, void (*)(Screen&)>> changes{
      {"text", [](Screen& s) { s.out_text("a"); }},
      {"position", [](Screen& s) { s.set_text_position(3, 3); }},
      {"cursor", [](Screen& s) { s.display_cursor(false); }},
      {"line", [](Screen& s) { s.line_to(5, 5); }},
      {"rectangle", [](Screen& s) { s.rectangle(false, 1, 1, 9, 9); }},
      {"fill", [](Screen& s) { s.flood_fill(4, 4, 15); }},
      {"scroll", [](Screen& s) { s.scroll_text_window(1); }},
      {"clear", [](Screen& s) { s.clear_screen(); }},
  };
  for (const auto& [name, change] : changes) {
    change(screen);
    EXPECT_GT(screen.generation(), last) << name;
    // Moving the mark after each change makes every step prove its own advance, including the
    // position and cursor changes, which alter no cell.
    last = screen.generation();
  }
}

// The cells whose stamp (cell_stamp or pixel_stamp) is later than `since`.
std::vector<std::pair<int, int>> cells_stamped_since(const Screen& screen, std::uint64_t since,
                                                     std::uint64_t (Screen::*stamp)(int, int) const) {
  std::vector<std::pair<int, int>> cells;
  for (int row = 1; row <= screen_rows; ++row) {
    for (int col = 1; col <= screen_columns; ++col) {
      // Strictly later: a cell stamped exactly at `since` counts as already seen. The scan goes
      // row by row, so expected lists must be in that order.
      if ((screen.*stamp)(row, col) > since) cells.emplace_back(row, col);
    }
  }
  return cells;
}

// The renderer redraws only cells stamped since it last looked.
TEST(PlatformScreenChanges, StampsMarkExactlyTheCellsThatChanged) {
  Screen screen;
  screen.set_text_position(5, 10);
  screen.out_text("ON ");
  const std::uint64_t after_write = screen.content_generation();
  const auto stamped_since = [&](std::uint64_t since) { return cells_stamped_since(screen, since, &Screen::cell_stamp); };

  screen.set_text_position(5, 10);
  screen.out_text("ON ");  // the same text again: nothing changed
  // Position and cursor changes advance generation() but not content_generation(), so a caller
  // that redraws cells has nothing to do for them.
  screen.display_cursor(false);
  EXPECT_EQ(screen.content_generation(), after_write);

  screen.set_text_position(5, 10);
  // "ON " and "OFF" share the O in column 10, so the stamps move only in columns 11 and 12.
  screen.out_text("OFF");  // only the two cells that differ
  EXPECT_EQ(stamped_since(after_write), (std::vector<std::pair<int, int>>{{5, 11}, {5, 12}}));

  const std::uint64_t before_line = screen.content_generation();
  screen.move_to(0, 40);
  screen.line_to(15, 40);  // pixels of row 3, columns 1 and 2
  EXPECT_EQ(stamped_since(before_line), (std::vector<std::pair<int, int>>{{3, 1}, {3, 2}}));

  const std::uint64_t before_clear = screen.content_generation();
  screen.clear_screen();
  // Clearing stamps the whole screen, cells that were blank already included.
  EXPECT_EQ(stamped_since(before_clear).size(), static_cast<std::size_t>(screen_rows * screen_columns));
}

// A renderer looks at the neighbours of a cell only when the cell's pixels
// changed: new text over a cell without pixels changes that cell alone.
TEST(PlatformScreenChanges, PixelStampsMarkOnlyTheCellsWhosePixelsChanged) {
  Screen screen;
  screen.move_to(0, 40);
  screen.line_to(15, 40);  // pixels of row 3, columns 1 and 2
  const auto pixels_stamped_since = [&](std::uint64_t since) {
    return cells_stamped_since(screen, since, &Screen::pixel_stamp);
  };
  std::uint64_t since = screen.content_generation();
  screen.set_text_position(3, 3);
  screen.out_text("ab");  // beside the line, over no pixels
  EXPECT_EQ(pixels_stamped_since(since), (std::vector<std::pair<int, int>>{}));
  EXPECT_GT(screen.cell_stamp(3, 3), since);

  since = screen.content_generation();
  screen.set_text_position(3, 2);
  screen.out_text("c");  // over the line's pixels: they go
  EXPECT_EQ(pixels_stamped_since(since), (std::vector<std::pair<int, int>>{{3, 2}}));

  since = screen.content_generation();
  screen.set_text_window(2, 1, 4, 80);
  screen.scroll_text_window(1);  // every cell of the window moves
  // Rows 2 to 4 make three full lines, 240 cells at 80 columns. They are all stamped, even those
  // that had no pixels before or after the scroll.
  EXPECT_EQ(pixels_stamped_since(since).size(), static_cast<std::size_t>(3 * screen_columns));
}

}  // namespace
}  // namespace tarvok::platform
