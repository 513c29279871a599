// ncurses' own picture of the terminal, read back after the display has drawn.
#include <curses.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/terminal/cell_glyph.h"
#include "platform/terminal/curses_display.h"
#include "platform/terminal/screen.h"
#include "unit/platform/pseudo_terminal.h"

namespace tarvok::platform {
namespace {

// What ncurses holds as the terminal's picture: the colours of one cell.
// Pair 0, the normal attribute, is drawn as white on black.
struct shown_colours {
  short pair = 0, foreground = -1, background = -1;
  bool black() const { return background == COLOR_BLACK; }
};
shown_colours shown_at(int row, int col) {
  cchar_t cell{};
  if (mvwin_wch(curscr, row - 1, col - 1, &cell) == ERR) return {};
  short pair = 0;
  attr_t attributes = 0;
  wchar_t text[CCHARW_MAX + 1] = {};
  getcchar(&cell, text, &attributes, &pair, nullptr);
  shown_colours colours;
  colours.pair = pair;
  pair_content(pair, &colours.foreground, &colours.background);
  return colours;
}

TEST(PlatformCursesDisplay, AWindowLargerThanThePageIsBlackAllOver) {
  PseudoTerminal pty("xterm-256color", 40, 100);
  ASSERT_TRUE(pty.ready());
  Screen screen;
  screen.out_text("A letter and the cells around it");
  {
    CursesDisplay display(pty.in(), pty.out());
    ASSERT_TRUE(display.set_video_mode(video_mode_colour));
    display.present(screen);
    for (const auto& [row, col] : std::vector<std::pair<int, int>>{{1, 1}, {5, 10}, {1, 100}, {30, 81}, {31, 1}, {40, 100}}) {
      EXPECT_TRUE(shown_at(row, col).black()) << "(" << row << ", " << col << ")";
    }
    // Grown further while running: the new part is black too.
    pty.resize(45, 120);
    display.terminal_resized();  // as SIGWINCH tells the program
    display.present(screen);
    EXPECT_TRUE(shown_at(45, 120).black());
    display.set_video_mode(video_mode_restore);
  }
}

wchar_t shown_char(int row, int col) {
  cchar_t cell{};
  if (mvwin_wch(curscr, row - 1, col - 1, &cell) == ERR) return 0;
  wchar_t text[CCHARW_MAX + 1] = {};
  attr_t attributes = 0;
  short pair = 0;
  getcchar(&cell, text, &attributes, &pair, nullptr);
  return text[0];
}

// A cell's box character reads the pixels just beyond it: a line drawn on in
// the next cell turns its corner, and text written beside it changes nothing
// of it. Both are drawn by the next present.
TEST(PlatformCursesDisplay, ABoxCharacterFollowsTheLinesDrawnOnInTheCellsAroundIt) {
  PseudoTerminal pty("xterm-256color", 30, 80);
  ASSERT_TRUE(pty.ready());
  Screen screen;
  const int x = 9 * cell_width + cell_width / 2;    // the middle of column 10
  const int y = 4 * cell_height + cell_height / 2;  // the middle of row 5
  screen.set_colour(15);
  screen.move_to(8 * cell_width, y);  // from column 9 to the middle of column 10, then down to its bottom edge
  screen.line_to(x, y);
  screen.line_to(x, 5 * cell_height - 1);
  {
    CursesDisplay display(pty.in(), pty.out());
    ASSERT_TRUE(display.set_video_mode(video_mode_colour));
    display.present(screen);
    const wchar_t before = shown_char(5, 10);
    screen.set_text_position(5, 11);
    screen.out_text("T");
    display.present(screen);
    EXPECT_EQ(shown_char(5, 10), before) << "text beside a box character is not a line";
    screen.move_to(x, 5 * cell_height);  // on down through row 6
    screen.line_to(x, 6 * cell_height - 1);
    display.present(screen);
    const wchar_t after = static_cast<wchar_t>(cell_glyph(screen, 5, 10).code);
    EXPECT_NE(after, before) << "the line below does not change the corner: no test";
    EXPECT_EQ(shown_char(5, 10), after);
    display.set_video_mode(video_mode_restore);
  }
}

// Text is opaque: a letter written over a line takes the pixels of its own
// cell, and the line's end beside it still shows where the line went on (a
// frame's corner beside the message on row 25 stays a corner). The end is
// drawn again when the letter goes, though no pixel changed.
TEST(PlatformCursesDisplay, ALineThatReachesALetterGoesOnUnderIt) {
  PseudoTerminal pty("xterm-256color", 30, 80);
  ASSERT_TRUE(pty.ready());
  Screen screen;
  const int left = 9 * cell_width;                   // the left edge of column 10
  const int y = 4 * cell_height + cell_height / 2;   // the middle of row 5
  screen.set_colour(15);
  screen.move_to(left, 3 * cell_height);  // down column 10's left edge, then right through column 11
  screen.line_to(left, y);
  screen.line_to(11 * cell_width - 1, y);
  {
    CursesDisplay display(pty.in(), pty.out());
    ASSERT_TRUE(display.set_video_mode(video_mode_colour));
    display.present(screen);
    EXPECT_EQ(shown_char(5, 10), L'\u2514') << "a corner";
    screen.set_text_position(5, 11);
    screen.out_text("M");
    display.present(screen);
    EXPECT_EQ(shown_char(5, 10), L'\u2514') << "still a corner beside the letter that covers the rest of the line";
    EXPECT_EQ(shown_char(5, 11), L'M');
    screen.set_text_position(5, 11);
    screen.out_text(" ");
    display.present(screen);
    EXPECT_EQ(shown_char(5, 10), static_cast<wchar_t>(cell_glyph(screen, 5, 10).code));
    EXPECT_NE(shown_char(5, 10), L'\u2514') << "the letter gone, nothing beside the corner goes on: no corner";
    display.set_video_mode(video_mode_restore);
  }
}

// Without an alternate screen (the Linux console, vt100) the last page would
// stay behind after the program: it is cleared. With one, the terminal itself
// brings back what was there.
TEST(PlatformCursesDisplay, ClearsOnExitOnlyWhereThereIsNoAlternateScreen) {
  struct exit_case {
    const char* term;
    int mode;
    bool cleared;
  };
  for (const exit_case& c : {exit_case{"linux", video_mode_colour, true}, exit_case{"vt100", video_mode_monochrome, true},
                             exit_case{"xterm-256color", video_mode_colour, false}}) {
    SCOPED_TRACE(c.term);
    PseudoTerminal pty(c.term, 30, 80);
    ASSERT_TRUE(pty.ready());
    Screen screen;
    screen.out_text("MARKER");
    {
      CursesDisplay display(pty.in(), pty.out());
      ASSERT_TRUE(display.set_video_mode(c.mode));
      display.present(screen);
      display.set_video_mode(video_mode_restore);
    }
    const std::string written = pty.output();
    const std::size_t marker = written.rfind("MARKER");
    ASSERT_NE(marker, std::string::npos);
    const std::size_t clear = written.rfind("\x1b[H\x1b[J");
    if (c.cleared) {
      EXPECT_TRUE(clear != std::string::npos && clear > marker) << "no clear after the page";
      EXPECT_EQ(written.find("MARKER", clear), std::string::npos);
    } else {
      EXPECT_TRUE(clear == std::string::npos || clear < marker) << "cleared although the terminal restores its screen";
      EXPECT_NE(written.find("\x1b[?1049l", marker), std::string::npos) << "alternate screen left";
    }
  }
}

}  // namespace
}  // namespace tarvok::platform
