/*
 * Draws terminal mode's page and handles the text that scrolls in it. The page is built through
 * three text windows in turn: the device window for title, legend and notice, the panel window for
 * the rate and parity lists, and at last the terminal window, which stays in force. Text positions
 * count from the window's corner, so the line routines at the end need the terminal window, and
 * the mark routines need the panel window or, like the move functions, switch to it and back.
 */
#include "screens/terminal_screen.h"

#include <array>

#include "screens/page_frame.h"
#include "screens/page_titles.h"

namespace tarvok::screens {
namespace {

// Rows follow the panel from top to bottom, but the index does not: 19200 stands first with index
// 6, while index 0 is 9600 in row 5. The rows must stay consecutive, because the Up and Down steps
// add or subtract one.
constexpr std::array baud_list{
    panel_choice{4, "19200", 6}, panel_choice{5, "9600", 0}, panel_choice{6, "4800", 1}, panel_choice{7, "2400", 2},
    panel_choice{8, "1200", 3},  panel_choice{9, "600", 4},  panel_choice{10, "300", 5},
};
constexpr std::array parity_list{panel_choice{12, "EV", 0}, panel_choice{13, "OD", 1}, panel_choice{14, "NO", 2}};

// A line that reaches below window row 20 makes room by scrolling.
constexpr int last_free_row = 20;

// Written from column 56, the blank between the brackets is the 13th character and falls on column
// 68, which is baud_mark_col. In the parity lines it is the 10th, giving 65. Changing the spacing
// means changing those constants too.
constexpr std::array<std::string_view, 7> baud_lines{
    "Baud Rate  ( ) 19200", "           ( ) 9600", "           ( ) 4800", "           ( ) 2400",
    "           ( ) 1200",  "           ( ) 600",  "           ( ) 300",
};
constexpr std::array<std::string_view, 3> parity_lines{"Parity  ( ) Even", "        ( ) Odd", "        ( ) None 8Bit"};

}  // namespace

void redraw_terminal_frame(platform::Screen& screen, const colour_set& colours) {
  constexpr int w = platform::pixel_width;
  constexpr int h = platform::pixel_height;
  screen.set_colour(colours.box_colour);
  screen.rectangle(false, 0, 17, w - 1, h - 88);
  screen.rectangle(false, 4, 21, w - 5, h - 92);
  // The panel is built by filling and hollowing out: a solid block, a thin black outline 4 pixels
  // inside it, then a black interior 8 pixels inside. The interior covers any text in the panel,
  // so the panel text has to be written after this.
  screen.rectangle(true, 2 * w / 3 - 16, 21, w - 5, h - 92);
  screen.set_colour(colours.black_colour);
  screen.rectangle(false, 2 * w / 3 - 12, 25, w - 9, h - 96);
  screen.rectangle(true, 2 * w / 3 - 8, 29, w - 13, h - 100);
  screen.set_colour(colours.box_colour);
  screen.rectangle(true, 2 * w / 3 - 11, 69, w - 10, 73);
  // Separates the parity list from the help lines. With a height of 480, 4 * h / 7 is 274 and the
  // bar covers y 262 to 266, inside window row 15, which holds no text.
  screen.rectangle(true, 2 * w / 3 - 11, 4 * h / 7 - 12, w - 10, 4 * h / 7 - 8);
}

namespace {

void draw_panel_text(platform::Screen& screen) {
  for (std::size_t i = 0; i < baud_lines.size(); ++i) write_at(screen, 4 + static_cast<int>(i), 56, baud_lines[i]);
  for (std::size_t i = 0; i < parity_lines.size(); ++i) {
    write_at(screen, 12 + static_cast<int>(i), 56, parity_lines[i]);
  }
}

void draw_help_lines(platform::Screen& screen) {
  write_at(screen, 16, 53, "<Alt>B - change baud rate");
  write_at(screen, 17, 53, "<Alt>P - change parity");
  write_at(screen, 18, 53, "<Alt>K - Key defs./macros");
  write_at(screen, 20, 53, "Then use Up/Down arrows");
  write_at(screen, 21, 56, "to make selection");
}

void draw_mark(platform::Screen& screen, std::span<const panel_choice> choices, int col, int index) {
  const panel_choice* choice = choice_of_index(choices, index);
  // An index that is not in the list draws nothing.
  if (choice == nullptr) return;
  const kept_text_position keep(screen);
  write_at(screen, choice->row, col, "X");
}

void clear_marks(platform::Screen& screen, std::span<const panel_choice> choices, int col) {
  const kept_text_position keep(screen);
  for (const panel_choice& choice : choices) write_at(screen, choice.row, col, " ");
}

// The window in force and the position in it come back afterwards.
void move_mark(platform::Screen& screen, std::span<const panel_choice> choices, int col, int index) {
  // The marks lie in columns 65 and 68, beyond the 49 columns of the terminal window, so the wider
  // panel window is needed while they are written.
  const platform::TextWindow window = screen.text_window();
  const platform::TextPosition at = screen.text_position();
  use_window(screen, panel_window);
  // Blanking the whole list spares the caller from knowing which choice was marked before.
  clear_marks(screen, choices, col);
  draw_mark(screen, choices, col, index);
  use_window(screen, window);
  // This has to follow the window change, since the position is relative to the window in force.
  screen.set_text_position(at.row, at.col);
}

// Both edges belong to the window: columns 2 to 50 make 50 - 2 + 1 = 49.
int window_width(const platform::Screen& screen) {
  const platform::TextWindow w = screen.text_window();
  return w.right - w.left + 1;
}

}  // namespace

std::span<const panel_choice> baud_choices() { return baud_list; }
std::span<const panel_choice> parity_choices() { return parity_list; }

// The result points into the caller's list and is valid as long as that list is; the built-in
// lists last for the whole program.
const panel_choice* choice_of_index(std::span<const panel_choice> choices, int index) {
  for (const panel_choice& choice : choices) {
    if (choice.index == index) return &choice;
  }
  return nullptr;
}

const panel_choice* choice_at_row(std::span<const panel_choice> choices, int row) {
  for (const panel_choice& choice : choices) {
    if (choice.row == row) return &choice;
  }
  return nullptr;
}

// The list must not be empty. In the baud list row 5 leads to 4, and row 4 wraps to 10; a row
// above the list also lands on the last one.
int choice_row_above(std::span<const panel_choice> choices, int row) {
  return row <= choices.front().row ? choices.back().row : row - 1;
}

int choice_row_below(std::span<const panel_choice> choices, int row) {
  return row >= choices.back().row ? choices.front().row : row + 1;
}

void show_terminal_screen(platform::Screen& screen, const colour_set& colours, const page_title& title, int user_br,
                          int user_ps) {
  redraw_terminal_frame(screen, colours);
  screen.set_text_colour(colours.text_colour);
  use_window(screen, device_window);
  write_page_title(screen, title);
  draw_key_legend(screen);
  write_at(screen, 3, 60, "Communication");
  write_at(screen, 4, 58, "Parameter Control");
  use_window(screen, panel_window);
  draw_panel_text(screen);
  // The marks come after the panel text, whose empty brackets would wipe them out.
  draw_baud_mark(screen, user_br);
  draw_parity_mark(screen, user_ps);
  draw_help_lines(screen);
  // Below the window the typed lines scroll in: the line is the page's own.
  use_window(screen, device_window);
  screen.set_text_colour(colours.heading_colour);
  write_at(screen, polling_notice_row, polling_notice_col, polling_notice);
  screen.set_text_colour(colours.text_colour);
  use_window(screen, terminal_window);
  screen.set_text_position(1, terminal_first_col);
}

void draw_baud_mark(platform::Screen& screen, int user_br) { draw_mark(screen, baud_list, baud_mark_col, user_br); }
void clear_baud_marks(platform::Screen& screen) { clear_marks(screen, baud_list, baud_mark_col); }
void draw_parity_mark(platform::Screen& screen, int user_ps) {
  draw_mark(screen, parity_list, parity_mark_col, user_ps);
}

void move_baud_mark(platform::Screen& screen, int user_br) { move_mark(screen, baud_list, baud_mark_col, user_br); }
void move_parity_mark(platform::Screen& screen, int user_ps) {
  move_mark(screen, parity_list, parity_mark_col, user_ps);
}

void use_window(platform::Screen& screen, const platform::TextWindow& window) {
  screen.set_text_window(window.top, window.left, window.bottom, window.right);
}

// The terminal window has 23 - 3 + 1 = 21 rows. From row 20 the cursor still moves down to 21;
// from row 21 the text scrolls and the cursor stays there.
void next_terminal_line(platform::Screen& screen) {
  const int row = screen.text_position().row;
  if (row > last_free_row) {
    screen.scroll_text_window(1);
    screen.set_text_position(row, terminal_first_col);
  } else {
    screen.set_text_position(row + 1, terminal_first_col);
  }
}

void print_terminal_text(platform::Screen& screen, std::string_view text) {
  for (const char c : text) {
    if (c == '\r' || c == '\n') next_terminal_line(screen);
    else screen.out_text(std::string_view(&c, 1));
  }
}

void erase_terminal_character(platform::Screen& screen) {
  const platform::TextPosition at = screen.text_position();
  platform::TextPosition back{at.row, at.col - 1};
  // From column 1 the step goes to the last column of the row above, 49 in the terminal window; at
  // the window's first cell there is nothing to go back to.
  if (back.col < 1) back = {at.row - 1, window_width(screen)};
  if (back.row < 1) return;
  screen.set_text_position(back.row, back.col);
  screen.out_text(" ");
  // Writing the blank moved the cursor on, so it is set back a second time.
  screen.set_text_position(back.row, back.col);
}

}  // namespace tarvok::screens
