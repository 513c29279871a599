// The display model: a 640 x 480, 16-colour graphics screen that holds text in
// 8 x 16 pixel cells (80 columns, 30 rows) and a pixel layer for lines, boxes,
// arcs and fills. The program draws only into this model; a renderer (or a
// test) reads it back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/terminal/pixel_cells.h"
#include "platform/terminal/screen_geometry.h"

namespace tarvok::platform {

// One text cell: a code page 437 byte and its colour (0 to 15).
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t colour = 0;
  bool operator==(const Cell&) const = default;
};

// Row and column, 1-based.
struct TextPosition {
  int row = 1;
  int col = 1;
  bool operator==(const TextPosition&) const = default;
};

// Absolute, 1-based, inclusive.
struct TextWindow {
  int top = 1;
  int left = 1;
  int bottom = screen_rows;
  int right = screen_columns;
  bool operator==(const TextWindow&) const = default;
};

class Screen {
 public:
  Screen();

  // Erases every cell and pixel; the text window stays, the position goes to (1, 1).
  void clear_screen();

  // Text services. Positions are relative to the text window in force.
  void set_text_window(int top, int left, int bottom, int right);
  TextWindow text_window() const { return window_; }
  // Outside the window the position is clamped to its edge.
  void set_text_position(int row, int col);
  TextPosition text_position() const;
  void set_text_colour(int colour);
  int text_colour() const { return text_colour_; }
  // Writes at the text position in the text colour and advances. CR goes to
  // column 1, LF to column 1 of the next line; text wraps at the window's right
  // edge; a line below the window scrolls it up. Text is opaque: a written cell
  // loses the pixels under it.
  void out_text(std::string_view text);
  // +1 scrolls the window's contents up (a blank line enters at the bottom),
  // -1 down (blank line at the top). Cells and pixels move; the position stays.
  void scroll_text_window(int lines);
  void display_cursor(bool on);
  bool cursor_displayed() const { return cursor_on_; }

  // Pixel services, in 640 x 480 coordinates; out-of-range pixels are ignored.
  void set_colour(int colour);
  int colour() const { return draw_colour_; }
  void move_to(int x, int y);
  void line_to(int x, int y);
  void rectangle(bool filled, int x1, int y1, int x2, int y2);
  // Quarter or any arc of a circle centred at (cx, cy), from start_deg to
  // end_deg counter-clockwise (0 = east, 90 = north, screen y grows down).
  void arc(int cx, int cy, int radius, int start_deg, int end_deg);
  // Fills from (x, y) outwards in the drawing colour up to pixels of the
  // boundary colour.
  void flood_fill(int x, int y, int boundary_colour);
  // Outline whose corners are quarter arcs of `radius`, joined by straight lines.
  void rounded_rectangle(int x1, int y1, int x2, int y2, int radius);
  // Pixels are drawn only in the cells of text rows `top` to `bottom` until
  // the next call: a frame drawn again for one row leaves the others as they
  // are, blanks written over its lines included. 1 to screen_rows: everywhere.
  void limit_drawing_to_rows(int top, int bottom);

  // Read back (renderer, tests). Row and column are absolute and 1-based.
  const Cell& cell(int row, int col) const;
  std::uint8_t pixel(int x, int y) const;
  // True when any pixel of the cell is non-zero.
  bool cell_has_pixels(int row, int col) const;
  // Text of `length` cells from (row, col), absolute.
  std::string text_at(int row, int col, int length) const;
  // Absolute position of the text cursor.
  TextPosition cursor_absolute() const;
  // Incremented by every change, so a renderer can skip unchanged frames.
  std::uint64_t generation() const { return generation_; }
  // Counts changes of cell contents and pixels only; every changed cell keeps
  // the count of its last change, so a renderer can redraw just those.
  std::uint64_t content_generation() const { return content_generation_; }
  std::uint64_t cell_stamp(int row, int col) const { return cell_stamps_[row - 1][col - 1]; }
  // The count of the last change of the cell's pixels alone: a cell's look
  // reads the pixels just beyond it all round, and of the text around only
  // whether the cells left and right of it hold a letter.
  std::uint64_t pixel_stamp(int row, int col) const { return pixel_stamps_[row - 1][col - 1]; }

 private:
  void put_char(std::uint8_t ch);
  void newline();
  void clear_cell_pixels(int row, int col);
  void move_window_line(int from_row, int to_row);
  void blank_window_line(int row);
  void plot(int x, int y);
  void draw_line(int x1, int y1, int x2, int y2);
  void touch() { ++generation_; }
  void stamp(int row, int col) { cell_stamps_[row - 1][col - 1] = ++content_generation_; }
  void stamp_pixels(int row, int col) { pixel_stamps_[row - 1][col - 1] = cell_stamps_[row - 1][col - 1] = ++content_generation_; }
  void stamp_all();

  std::array<std::array<Cell, screen_columns>, screen_rows> cells_{};
  PixelCells pixels_;
  TextWindow window_{};
  TextPosition position_{};  // window-relative
  int text_colour_ = 15;
  int draw_colour_ = 15;
  int pen_x_ = 0;
  int pen_y_ = 0;
  int drawing_top_ = 1;
  int drawing_bottom_ = screen_rows;
  bool cursor_on_ = true;
  std::uint64_t generation_ = 0;
  std::uint64_t content_generation_ = 0;
  std::array<std::array<std::uint64_t, screen_columns>, screen_rows> cell_stamps_{};
  std::array<std::array<std::uint64_t, screen_columns>, screen_rows> pixel_stamps_{};
};

}  // namespace tarvok::platform
