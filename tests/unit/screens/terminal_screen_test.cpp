// Terminal mode's panel: where each mark stands, how a selection wraps, and
// what the terminal window does with a device's bytes.
#include "pages/page_table.h"
#include "screens/terminal_screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvok::screens {
namespace {

// The row counts from 1 inside the panel window, not from the top of the screen.
struct mark_case {
  int index;
  int row;
  const char* text;
};

TEST(TerminalPanel, BaudAndParityMarksStandOnTheRowOfTheirIndex) {
  // The index is not the place in the list: 19200 has index 6 but stands on the top row 4, and
  // indexes 0 to 5 follow on rows 5 to 10.
  const std::vector<mark_case> baud{{6, 4, "19200"}, {0, 5, "9600"}, {1, 6, "4800"}, {2, 7, "2400"},
                                    {3, 8, "1200"},  {4, 9, "600"},  {5, 10, "300"}};
  const std::vector<mark_case> parity{{0, 12, "EV"}, {1, 13, "OD"}, {2, 14, "NO"}};
  for (const auto& [cases, choices, col] :
       {std::tuple{baud, baud_choices(), baud_mark_col}, std::tuple{parity, parity_choices(), parity_mark_col}}) {
    for (const mark_case& c : cases) {
      SCOPED_TRACE(c.text);
      const panel_choice* choice = choice_of_index(choices, c.index);
      ASSERT_NE(choice, nullptr);
      EXPECT_EQ(choice->row, c.row);
      EXPECT_EQ(choice->text, c.text);
      // This compares pointers, so the lookup by row must reach the very element that the lookup
      // by index found, not an equal copy.
      EXPECT_EQ(choice_at_row(choices, c.row), choice);

      platform::Screen screen;
      screen.set_text_window(panel_window.top, panel_window.left, panel_window.bottom, panel_window.right);
      screen.set_text_position(2, 3);
      // The mark column also picks the drawing function, which works only while the two columns
      // differ.
      if (col == baud_mark_col) draw_baud_mark(screen, c.index);
      else draw_parity_mark(screen, c.index);
      // Window row 1 is screen row panel_window.top, hence the - 1 on both axes when a window
      // place becomes a screen place.
      EXPECT_EQ(screen.text_at(panel_window.top + c.row - 1, panel_window.left + col - 1, 1), "X");
      // Drawing a mark must put the cursor back where it stood, here at 2, 3.
      EXPECT_EQ(screen.text_position(), (platform::TextPosition{2, 3}));
    }
  }
  // Rates end at index 6 and parities at 2, so one past either end finds nothing.
  EXPECT_EQ(choice_of_index(baud_choices(), 7), nullptr);
  EXPECT_EQ(choice_of_index(parity_choices(), 3), nullptr);
}

TEST(TerminalPanel, SelectionsWrapRoundTheirLists) {
  // Row 4 is the top of the baud list and row 10 its bottom, so a step up from 4 lands on 10; row
  // 7 simply goes to 6.
  EXPECT_EQ(choice_row_above(baud_choices(), 4), 10);
  EXPECT_EQ(choice_row_above(baud_choices(), 7), 6);
  EXPECT_EQ(choice_row_below(baud_choices(), 10), 4);
  EXPECT_EQ(choice_row_below(baud_choices(), 5), 6);
  // Parity: Up 12 to 14, 14 to 13, 13 to 12; Down 14 to 12, 12 to 13, 13 to 14.
  EXPECT_EQ(choice_row_above(parity_choices(), 12), 14);
  EXPECT_EQ(choice_row_above(parity_choices(), 14), 13);
  EXPECT_EQ(choice_row_above(parity_choices(), 13), 12);
  EXPECT_EQ(choice_row_below(parity_choices(), 14), 12);
  EXPECT_EQ(choice_row_below(parity_choices(), 12), 13);
  EXPECT_EQ(choice_row_below(parity_choices(), 13), 14);
}

TEST(TerminalPanel, MovingAMarkKeepsTheTerminalWindowAndCursor) {
  platform::Screen screen;
  show_terminal_screen(screen, colour_set{}, pages::terminal_page().title.redundant, 0, 0);
  EXPECT_EQ(screen.text_window(), terminal_window);
  EXPECT_EQ(screen.cursor_absolute(), (platform::TextPosition{3, 5}));
  // Index 0 marks 9600, which is panel row 5 and screen row 7.
  EXPECT_EQ(screen.text_at(7, 57, 19), "           (X) 9600");
  screen.set_text_position(7, 9);
  // Index 6 stands one row above 9600, so the mark must appear on screen row 6 and vanish from row
  // 7, with window and cursor left as they were.
  move_baud_mark(screen, 6);
  EXPECT_EQ(screen.text_at(6, 57, 20), "Baud Rate  (X) 19200");
  EXPECT_EQ(screen.text_at(7, 57, 19), "           ( ) 9600");
  EXPECT_EQ(screen.text_window(), terminal_window);
  EXPECT_EQ(screen.text_position(), (platform::TextPosition{7, 9}));
}

TEST(TerminalWindow, LineEndsGoToColumnFourAndOtherBytesAreCells) {
  platform::Screen screen;
  show_terminal_screen(screen, colour_set{}, pages::terminal_page().title.single, 0, 0);
  // A carriage return and a line feed each start a new line on their own: B lands on row 4 and the
  // escape byte on row 5. The escape sequence is not carried out; its bytes fill columns 5 to 8,
  // and the bell byte fills column 9.
  print_terminal_text(screen, ">1/ET_A\rB\n\x1b[2J\x07");
  EXPECT_EQ(screen.text_at(3, 5, 7), ">1/ET_A");
  EXPECT_EQ(screen.text_at(4, 5, 1), "B");
  EXPECT_EQ(screen.cell(5, 5).ch, 0x1B);
  EXPECT_EQ(screen.text_at(5, 6, 3), "[2J");
  EXPECT_EQ(screen.cell(5, 9).ch, 0x07);

  // From window row 21 a line end scrolls the terminal window only.
  screen.set_text_position(21, 10);
  // Kept from before the scroll, to show below that the panel beside the terminal window did not
  // move.
  const std::string panel_row = screen.text_at(7, 51, 29);
  print_terminal_text(screen, "\r");
  EXPECT_EQ(screen.text_position(), (platform::TextPosition{21, 4}));
  EXPECT_EQ(screen.text_at(4, 5, 1), "\x1b");  // row 5 moved up to row 4
  EXPECT_EQ(screen.text_at(7, 51, 29), panel_row);
}

}  // namespace
}  // namespace tarvok::screens
