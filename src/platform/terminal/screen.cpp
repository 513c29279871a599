/*
 * Keeps the screen in memory as a layer of text cells and a layer of pixels, and applies text
 * output, scrolling and drawing to them. Text passes through put_char, which also wipes the pixels
 * of the cell it writes; lines, arcs and fills all end in plot, which applies the row limits. Text
 * positions are 1-based and relative to the text window, whereas cell rows and columns are
 * absolute. Altered cells are stamped, and operations that change what is shown finish with touch.
 */
#include "platform/terminal/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

namespace tarvok::platform {

namespace {

constexpr std::uint8_t carriage_return = '\r';
constexpr std::uint8_t line_feed = '\n';

const Cell outside_cell{};

bool on_screen(int x, int y) {
  return x >= 0 && x < pixel_width && y >= 0 && y < pixel_height;
}

std::size_t pixel_index(int x, int y) {
  return static_cast<std::size_t>(y) * pixel_width + static_cast<std::size_t>(x);
}

}  // namespace

Screen::Screen() = default;

// The text window, colours, pen and drawing limits stay as they are.
void Screen::clear_screen() {
  for (auto& row : cells_) row.fill(Cell{});
  pixels_.clear_all();
  position_ = TextPosition{};
  stamp_all();
  touch();
}

void Screen::stamp_all() {
  // Raised before the fills, so every cell carries the new generation and counts as changed.
  ++content_generation_;
  for (auto& row : cell_stamps_) row.fill(content_generation_);
  for (auto& row : pixel_stamps_) row.fill(content_generation_);
}

void Screen::set_text_window(int top, int left, int bottom, int right) {
  // Each far edge is clamped against the near edge already corrected, so the window is never
  // empty: top 5 with bottom 3 becomes the single row 5.
  top = std::clamp(top, 1, screen_rows);
  bottom = std::clamp(bottom, top, screen_rows);
  left = std::clamp(left, 1, screen_columns);
  right = std::clamp(right, left, screen_columns);
  window_ = TextWindow{top, left, bottom, right};
  position_ = TextPosition{};
  touch();
}

void Screen::set_text_position(int row, int col) {
  const int height = window_.bottom - window_.top + 1;
  const int width = window_.right - window_.left + 1;
  // Positions beyond the window stop at its edge: in a window of rows 5 to 10, row 9 becomes 6.
  position_ = TextPosition{std::clamp(row, 1, height), std::clamp(col, 1, width)};
  touch();
}

TextPosition Screen::text_position() const { return position_; }

void Screen::set_text_colour(int colour) { text_colour_ = colour & 0x0F; }

void Screen::out_text(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte == carriage_return) {
      position_.col = 1;
    } else if (byte == line_feed) {
      // A line feed also returns to column 1, so "\n" alone has the effect of "\r\n".
      newline();
    } else {
      put_char(byte);
    }
  }
  touch();
}

void Screen::put_char(std::uint8_t ch) {
  const int row = window_.top + position_.row - 1;
  const int col = window_.left + position_.col - 1;
  const Cell written{ch, static_cast<std::uint8_t>(text_colour_)};
  // Rewriting a value as it stands is the common case of a redraw: it changes nothing.
  const bool had_pixels = cell_has_pixels(row, col);
  // Done even when the character stays the same, because text replaces whatever was drawn in its
  // cell.
  if (had_pixels) {
    clear_cell_pixels(row, col);
    stamp_pixels(row, col);
  }
  if (cells_[row - 1][col - 1] != written) {
    cells_[row - 1][col - 1] = written;
    stamp(row, col);
  }
  // Wraps as soon as the last column is filled, so a character in the window's bottom right cell
  // scrolls it at once.
  if (++position_.col > window_.right - window_.left + 1) newline();
}

void Screen::newline() {
  position_.col = 1;
  if (++position_.row > window_.bottom - window_.top + 1) {
    scroll_text_window(1);
    // The scroll moved the text up one line, so writing goes on in the last row, now blank.
    position_.row = window_.bottom - window_.top + 1;
  }
}

void Screen::clear_cell_pixels(int row, int col) { pixels_.clear(row, col); }

// Copies one line of the window (its cells and the pixels behind them) onto
// another; rows are absolute.
void Screen::move_window_line(int from_row, int to_row) {
  std::copy(cells_[from_row - 1].begin() + window_.left - 1, cells_[from_row - 1].begin() + window_.right,
            cells_[to_row - 1].begin() + window_.left - 1);
  for (int col = window_.left; col <= window_.right; ++col) {
    pixels_.copy(from_row, col, to_row, col);
    stamp_pixels(to_row, col);
  }
}

void Screen::blank_window_line(int row) {
  for (int col = window_.left; col <= window_.right; ++col) {
    cells_[row - 1][col - 1] = Cell{};
    clear_cell_pixels(row, col);
    stamp_pixels(row, col);
  }
}

void Screen::scroll_text_window(int lines) {
  const int height = window_.bottom - window_.top + 1;
  // A count beyond the height only blanks the window, as no line is left to move.
  const int count = std::min(std::abs(lines), height);
  if (lines > 0) {
    // Runs from the top down so that each line is read before it is overwritten. With rows 1 to 5
    // and a count of 2, rows 3, 4, 5 go to 1, 2, 3, then 4 and 5 are blanked.
    for (int row = window_.top; row + count <= window_.bottom; ++row) move_window_line(row + count, row);
    for (int row = window_.bottom - count + 1; row <= window_.bottom; ++row) blank_window_line(row);
  } else if (lines < 0) {
    // Scrolling down needs the reverse order: rows 3, 2, 1 go to 5, 4, 3, then 1 and 2 are
    // blanked.
    for (int row = window_.bottom; row - count >= window_.top; --row) move_window_line(row - count, row);
    for (int row = window_.top; row < window_.top + count; ++row) blank_window_line(row);
  }
  touch();
}

void Screen::display_cursor(bool on) {
  cursor_on_ = on;
  touch();
}

void Screen::set_colour(int colour) { draw_colour_ = colour & 0x0F; }

void Screen::move_to(int x, int y) {
  pen_x_ = x;
  pen_y_ = y;
}

void Screen::line_to(int x, int y) {
  draw_line(pen_x_, pen_y_, x, y);
  move_to(x, y);
  touch();
}

void Screen::plot(int x, int y) {
  const int row = y / cell_height + 1;
  if (row < drawing_top_ || row > drawing_bottom_) return;
  // Points off the screen are refused by set, so shapes may run past the edges; only a pixel that
  // really changed is stamped.
  if (pixels_.set(x, y, static_cast<std::uint8_t>(draw_colour_))) stamp_pixels(row, x / cell_width + 1);
}

// Absolute 1-based cell rows, both included; the limit holds for every shape, fills too.
void Screen::limit_drawing_to_rows(int top, int bottom) {
  drawing_top_ = top;
  drawing_bottom_ = bottom;
}

// Bresenham: one pixel per step along the major axis, both ends included.
void Screen::draw_line(int x1, int y1, int x2, int y2) {
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int step_x = x1 < x2 ? 1 : -1;
  const int step_y = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    plot(x1, y1);
    if (x1 == x2 && y1 == y2) return;
    // Taken once so that both tests see the same error; a step may then go diagonally. From (0,0)
    // to (4,2) the points are (0,0), (1,1), (2,1), (3,2), (4,2).
    const int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x1 += step_x;
    }
    if (doubled <= dx) {
      error += dx;
      y1 += step_y;
    }
  }
}

void Screen::rectangle(bool filled, int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (filled) {
    for (int y = y1; y <= y2; ++y) draw_line(x1, y, x2, y);
  } else {
    draw_line(x1, y1, x2, y1);
    draw_line(x2, y1, x2, y2);
    draw_line(x2, y2, x1, y2);
    draw_line(x1, y2, x1, y1);
  }
  touch();
}

// Steps of at most half a pixel along the circle keep neighbouring points
// 8-connected, so an arc closes a region for flood_fill.
void Screen::arc(int cx, int cy, int radius, int start_deg, int end_deg) {
  if (radius <= 0) {
    plot(cx, cy);
    touch();
    return;
  }
  // An end not after the start runs on past 360: 270 to 90 becomes 270 to 450, and equal angles
  // give a full circle.
  if (end_deg <= start_deg) end_deg += 360;
  const double start = start_deg * std::numbers::pi / 180.0;
  const double sweep = (end_deg - start_deg) * std::numbers::pi / 180.0;
  // Sweep times radius is the arc's length in pixels, doubled for half-pixel steps: 90 degrees at
  // radius 10 is 31.4, rounded up to 32, plus 1 gives 33.
  const int steps = static_cast<int>(std::ceil(sweep * radius * 2.0)) + 1;
  for (int i = 0; i <= steps; ++i) {
    const double angle = start + sweep * i / steps;
    // The sine is subtracted because y grows downwards, so 90 degrees points up.
    plot(cx + static_cast<int>(std::lround(radius * std::cos(angle))),
         cy - static_cast<int>(std::lround(radius * std::sin(angle))));
  }
  touch();
}

void Screen::rounded_rectangle(int x1, int y1, int x2, int y2, int radius) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // At most half the shorter side, so that opposite corners cannot overlap: sides of 100 and 20
  // allow 10. The swaps above keep the upper bound from being negative.
  radius = std::clamp(radius, 0, std::min(x2 - x1, y2 - y1) / 2);
  arc(x1 + radius, y1 + radius, radius, 90, 180);
  arc(x2 - radius, y1 + radius, radius, 0, 90);
  arc(x2 - radius, y2 - radius, radius, 270, 360);
  arc(x1 + radius, y2 - radius, radius, 180, 270);
  // The straight sides start and end on the arcs' end points, which closes the outline.
  draw_line(x1 + radius, y1, x2 - radius, y1);
  draw_line(x1 + radius, y2, x2 - radius, y2);
  draw_line(x1, y1 + radius, x1, y2 - radius);
  draw_line(x2, y1 + radius, x2, y2 - radius);
  touch();
}

// 4-connected, span by span, with its own visited map so that filling in the
// boundary colour itself (or in 0, which erases) still ends.
void Screen::flood_fill(int x, int y, int boundary_colour) {
  const auto boundary = static_cast<std::uint8_t>(boundary_colour & 0x0F);
  std::vector<bool> visited(static_cast<std::size_t>(pixel_width) * pixel_height, false);
  const auto fillable = [&](int px, int py) {
    // on_screen has to come first, as it guards the index into visited.
    return on_screen(px, py) && !visited[pixel_index(px, py)] && pixels_.at(px, py) != boundary;
  };
  std::vector<std::pair<int, int>> seeds{{x, y}};
  while (!seeds.empty()) {
    const auto [sx, sy] = seeds.back();
    seeds.pop_back();
    // An earlier span may have covered this seed since it was pushed.
    if (!fillable(sx, sy)) continue;
    int left = sx;
    while (fillable(left - 1, sy)) --left;
    int right = sx;
    while (fillable(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      // Marked even where plot refuses the row, so the fill passes through rows outside the
      // drawing limits without changing them.
      visited[pixel_index(px, sy)] = true;
      plot(px, sy);
    }
    for (const int ny : {sy - 1, sy + 1}) {
      for (int px = left; px <= right; ++px) {
        // One seed for each unbroken run beside the span: for a span of 10 to 20 with a boundary
        // pixel at 15 in the next row, the seeds are 10 and 16.
        if (fillable(px, ny) && (px == left || !fillable(px - 1, ny))) seeds.emplace_back(px, ny);
      }
    }
  }
  touch();
}

const Cell& Screen::cell(int row, int col) const {
  // Outside positions share one blank cell, so the returned reference is valid for any arguments.
  if (row < 1 || row > screen_rows || col < 1 || col > screen_columns) return outside_cell;
  return cells_[row - 1][col - 1];
}

std::uint8_t Screen::pixel(int x, int y) const { return pixels_.at(x, y); }

bool Screen::cell_has_pixels(int row, int col) const { return pixels_.any(row, col); }

std::string Screen::text_at(int row, int col, int length) const {
  std::string text;
  // Stops at the right edge, so the result can be shorter than length.
  for (int c = col; c < col + length && c <= screen_columns; ++c) text.push_back(static_cast<char>(cell(row, c).ch));
  return text;
}

TextPosition Screen::cursor_absolute() const {
  return TextPosition{window_.top + position_.row - 1, window_.left + position_.col - 1};
}

}  // namespace tarvok::platform
