#include "screens/splash_drawing.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/terminal/cell_glyph.h"

namespace tarvok::screens {
namespace {

constexpr colour_set colours{15, 14, 7, 12, 9, 11, 13, 0};

struct drawn_splash {
  platform::Screen screen;
  drawn_splash() {
    screen.set_text_colour(colours.text_colour);
    screen.set_text_position(3, 4);
    draw_splash(screen, colours);
  }
};

TEST(ScreensSplash, TextsAndPrompt) {
  const drawn_splash s;
  const auto& screen = s.screen;
  EXPECT_EQ(screen.text_at(20, 30, 20), "TARVOK2  Version 1.0");
  EXPECT_EQ(screen.text_at(22, 20, 19), "Quorvex Corporation");
  EXPECT_EQ(screen.cell(22, 20).colour, colours.text_colour);
  for (int row = 23; row <= 26; ++row) {
    EXPECT_NE(screen.cell(row, 20).ch, ' ') << "maker line " << row;
    EXPECT_EQ(screen.cell(row, 19).ch, ' ') << "maker line " << row;
  }
  const std::string prompt = "Strike any key when ready . . . ";
  EXPECT_EQ(screen.text_at(27, 25, static_cast<int>(prompt.size())), prompt);
  EXPECT_EQ(screen.cell(27, 25).colour, colours.field_colour);
  EXPECT_EQ(screen.text_colour(), colours.text_colour);
  EXPECT_EQ(screen.text_window(), (platform::TextWindow{1, 1, 28, 79}));
  EXPECT_EQ(screen.text_position(), (platform::TextPosition{3, 4}));
}

TEST(ScreensSplash, BandAroundABlackPanelWithRoundCorners) {
  const drawn_splash s;
  const auto& screen = s.screen;
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{
           {137, 150}, {462, 150}, {300, 62}, {300, 287}, {135, 85}, {465, 265}, {160, 60}, {440, 290}})
    EXPECT_EQ(screen.pixel(x, y), colours.box_colour) << "band at (" << x << ", " << y << ")";
  // The panel is black after the band was filled, so the second fill ran and stayed inside.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{145, 150}, {175, 100}, {450, 275}, {300, 70}})
    EXPECT_EQ(screen.pixel(x, y), colours.black_colour) << "panel at (" << x << ", " << y << ")";
  // Outside the rounded corners nothing is filled.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{137, 62}, {463, 62}, {463, 288}, {137, 288}, {300, 50}})
    EXPECT_EQ(screen.pixel(x, y), 0) << "outside at (" << x << ", " << y << ")";
}

TEST(ScreensSplash, LogoStaysInItsAreaWithBlackOutlinesInside) {
  const drawn_splash s;
  const auto& screen = s.screen;
  int logo_pixels = 0;
  int outlines = 0;
  for (int y = 0; y < platform::pixel_height; ++y) {
    for (int x = 0; x < platform::pixel_width; ++x) {
      if (screen.pixel(x, y) != colours.splash_colour) continue;
      ++logo_pixels;
      EXPECT_TRUE(x >= 185 && x <= 415 && y >= 90 && y <= 260) << "logo pixel at (" << x << ", " << y << ")";
      if (x + 2 < platform::pixel_width && screen.pixel(x + 1, y) == colours.black_colour &&
          screen.pixel(x + 2, y) == colours.splash_colour)
        ++outlines;
    }
  }
  EXPECT_GT(logo_pixels, 2000);  // filled shapes, not just lines
  EXPECT_GT(outlines, 20);
}

// The splash as a terminal shows it, cell by cell: the band is a closed ring
// of blocks, the logo a solid shape, and nothing else is drawn in the panel.
TEST(ScreensSplash, OnATerminalTheDrawingReadsAsShapesNotScatteredGlyphs) {
  const drawn_splash s;
  const auto glyph = [&](int row, int col) { return platform::cell_glyph(s.screen, row, col); };
  const auto is_block = [](char32_t c) { return c >= U'\u2580' && c <= U'\u259F'; };
  // Rows 4 to 19, columns 17 to 59 hold the band; rows 20 on are text.
  std::set<char32_t> used;
  for (int row = 4; row <= 19; ++row) {
    for (int col = 17; col <= 59; ++col) {
      const char32_t c = glyph(row, col).code;
      if (c == U' ') continue;
      used.insert(c);
      // A straight feed arm may stay a line; dots, squares and slants are noise.
      EXPECT_TRUE(is_block(c) || c == U'\u2502') << "(" << row << ", " << col << ") U+" << std::hex << unsigned(c);
    }
  }
  EXPECT_GE(used.size(), 6u) << "curves show as a staircase of several block shapes";

  const auto band = [&](int row, int col) {
    const platform::glyph g = glyph(row, col);
    return g.code != U' ' && g.colour == colours.box_colour;
  };
  for (int col = 21; col <= 56; ++col) {
    EXPECT_TRUE(band(4, col) && band(5, col)) << "top of the band, column " << col;
    EXPECT_TRUE(band(18, col) && band(19, col)) << "bottom of the band, column " << col;
  }
  for (int row = 6; row <= 17; ++row) {
    EXPECT_TRUE(band(row, 17) && band(row, 18)) << "left of the band, row " << row;
    EXPECT_TRUE(band(row, 58) && band(row, 59)) << "right of the band, row " << row;
    // Between the band and the logo the panel is plain black.
    for (int col : {19, 20, 21, 22, 23, 24, 52, 53, 54, 55, 56, 57}) {
      EXPECT_EQ(glyph(row, col).code, U' ') << "panel at (" << row << ", " << col << ")";
    }
  }
  // The band is one cell thick: nothing of it shows outside.
  for (int col = 17; col <= 59; ++col) {
    EXPECT_EQ(glyph(3, col).code, U' ') << "above, column " << col;
  }
  // The dish is solid in its middle and in the logo's colour.
  for (int col = 30; col <= 46; ++col) {
    EXPECT_EQ(glyph(10, col), (platform::glyph{U'\u2588', colours.splash_colour, false})) << "dish, column " << col;
  }
}

}  // namespace
}  // namespace tarvok::screens
