#include "screens/splash_drawing.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace tarvok::screens
