// Terminal mode's screen: the scrolling terminal window on the left and the
// panel with the PC port's baud rate and parity on the right.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/terminal/screen.h"
#include "screens/colours.h"
#include "screens/page_titles.h"

namespace tarvok::screens {

// Rows 3 to 23: columns 2 to 50 for typed lines and answers, 2 to 79 while
// the panel's marks are drawn or moved. Both start at the same corner.
inline constexpr platform::TextWindow terminal_window{3, 2, 23, 50};
inline constexpr platform::TextWindow panel_window{3, 2, 23, 79};
// Nothing is polled while terminal mode has the line; it says so under the window.
inline constexpr int polling_notice_row = 24;
inline constexpr int polling_notice_col = 3;
inline constexpr std::string_view polling_notice = "Polling paused: terminal mode has the line";
// Typed text and printed answers start at this window column.
inline constexpr int terminal_first_col = 4;

// One choice of a panel list: its row in the panel window, the text a
// command carries and the index it stands for.
struct panel_choice {
  int row;
  std::string_view text;
  int index;  // `user_br` or `user_ps`
};
inline constexpr int baud_mark_col = 68;
inline constexpr int parity_mark_col = 65;
// Top to bottom, as the panel lists them.
std::span<const panel_choice> baud_choices();
std::span<const panel_choice> parity_choices();
// The choice of an index, or of a row; nothing for any other.
const panel_choice* choice_of_index(std::span<const panel_choice> choices, int index);
const panel_choice* choice_at_row(std::span<const panel_choice> choices, int row);
// Up and Down in a selection: the row above or below, wrapping round the list.
int choice_row_above(std::span<const panel_choice> choices, int row);
int choice_row_below(std::span<const panel_choice> choices, int row);

// The boxes and the panel's outlines, in box_colour and black_colour.
void redraw_terminal_frame(platform::Screen& screen, const colour_set& colours);
// Builds the page on a cleared screen; leaves terminal_window set and the
// text position at (1, 4).
void show_terminal_screen(platform::Screen& screen, const colour_set& colours, const page_title& title, int user_br,
                          int user_ps);

// "X" at the mark of the index, or a blank at every mark of the list; they
// expect panel_window and keep the text position.
void draw_baud_mark(platform::Screen& screen, int user_br);
void clear_baud_marks(platform::Screen& screen);
void draw_parity_mark(platform::Screen& screen, int user_ps);
// After a rate or parity answer: the list's mark moves to the index; the
// window and text position in force are kept.
void move_baud_mark(platform::Screen& screen, int user_br);
void move_parity_mark(platform::Screen& screen, int user_ps);

// Makes `window` the text window in force.
void use_window(platform::Screen& screen, const platform::TextWindow& window);

// Column 4 of the next window row; from the last rows the window scrolls
// up one line and the cursor stays on its row.
void next_terminal_line(platform::Screen& screen);
// What a device sent, from the cursor: a carriage return or line feed goes to
// the next line, every other byte is written as its glyph.
void print_terminal_text(platform::Screen& screen, std::string_view text);
// The cursor one character back (to the previous row's end after a wrap),
// a blank written there, the cursor left on it.
void erase_terminal_character(platform::Screen& screen);

}  // namespace tarvok::screens
