#include "platform/cell_glyph.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"

namespace tarvok::platform {

namespace {

constexpr int cell_area = cell_width * cell_height;

bool blank_byte(std::uint8_t ch) { return ch == ' ' || ch == 0x00 || ch == 0xFF; }

// The pixels of one cell, read with their neighbours: a stroke's direction
// and where it leaves the cell need the pixels just outside.
class CellPixels {
 public:
  CellPixels(const Screen& screen, int row, int col)
      : screen_(screen), x0_((col - 1) * cell_width), y0_((row - 1) * cell_height) {}

  bool set(int dx, int dy) const { return screen_.pixel(x0_ + dx, y0_ + dy) != 0; }
  int colour_at(int dx, int dy) const { return screen_.pixel(x0_ + dx, y0_ + dy); }

  // Part of a line at most two pixels thick, running across / along.
  bool thin_horizontal(int dx, int dy) const { return set(dx, dy) && run(dx, dy, 0, 1) <= 2; }
  bool thin_vertical(int dx, int dy) const { return set(dx, dy) && run(dx, dy, 1, 0) <= 2; }

 private:
  // Length of the run of set pixels through (dx, dy) along (sx, sy), counted up to 3.
  int run(int dx, int dy, int sx, int sy) const {
    int length = 1;
    for (int i = 1; i <= 2 && set(dx + i * sx, dy + i * sy); ++i) ++length;
    for (int i = 1; i <= 2 && set(dx - i * sx, dy - i * sy); ++i) ++length;
    return length;
  }

  const Screen& screen_;
  int x0_;
  int y0_;
};

struct arms {
  bool left = false, right = false, up = false, down = false;
  bool any() const { return left || right || up || down; }
};

// A line leaves the cell through an edge where it has a pixel on both sides of
// that edge and is thin across its direction there.
arms find_arms(const CellPixels& p) {
  arms a;
  for (int dy = 0; dy < cell_height; ++dy) {
    a.left |= p.set(0, dy) && p.set(-1, dy) && (p.thin_horizontal(0, dy) || p.thin_horizontal(-1, dy));
    const int last = cell_width - 1;
    a.right |= p.set(last, dy) && p.set(last + 1, dy) && (p.thin_horizontal(last, dy) || p.thin_horizontal(last + 1, dy));
  }
  for (int dx = 0; dx < cell_width; ++dx) {
    a.up |= p.set(dx, 0) && p.set(dx, -1) && (p.thin_vertical(dx, 0) || p.thin_vertical(dx, -1));
    const int last = cell_height - 1;
    a.down |= p.set(dx, last) && p.set(dx, last + 1) && (p.thin_vertical(dx, last) || p.thin_vertical(dx, last + 1));
  }
  return a;
}

char32_t box_character(const arms& a) {
  // Index: left 1, right 2, up 4, down 8.
  constexpr std::array<char32_t, 16> by_arms{
      U' ',      U'\u2500', U'\u2500', U'\u2500',   // -, left, right, left+right
      U'\u2502', U'\u2518', U'\u2514', U'\u2534',   // up, up+left, up+right, up+left+right
      U'\u2502', U'\u2510', U'\u250C', U'\u252C',   // down ...
      U'\u2502', U'\u2524', U'\u251C', U'\u253C'};  // up+down ...
  return by_arms[(a.left ? 1 : 0) | (a.right ? 2 : 0) | (a.up ? 4 : 0) | (a.down ? 8 : 0)];
}

struct coverage {
  int total = 0, left = 0, right = 0, top = 0, bottom = 0;
  bool horizontal_stroke = false, vertical_stroke = false;
  int first_x = -1, last_x = -1;  // column of the topmost and the bottommost pixel
  int min_x = cell_width, max_x = -1, min_y = cell_height, max_y = -1;
  int colour = 0;                 // the most frequent non-zero colour
};

coverage measure(const CellPixels& p) {
  coverage c;
  std::array<int, 16> colour_count{};
  std::array<int, cell_width> vertical_run{};
  for (int dy = 0; dy < cell_height; ++dy) {
    int horizontal_run = 0;
    for (int dx = 0; dx < cell_width; ++dx) {
      horizontal_run = p.thin_horizontal(dx, dy) ? horizontal_run + 1 : 0;
      vertical_run[dx] = p.thin_vertical(dx, dy) ? vertical_run[dx] + 1 : 0;
      c.horizontal_stroke |= horizontal_run >= 3;
      c.vertical_stroke |= vertical_run[dx] >= 3;
      if (!p.set(dx, dy)) continue;
      ++c.total;
      ++colour_count[p.colour_at(dx, dy) & 0x0F];
      (dx < cell_width / 2 ? c.left : c.right) += 1;
      (dy < cell_height / 2 ? c.top : c.bottom) += 1;
      if (c.first_x < 0) c.first_x = dx;
      c.last_x = dx;
      c.min_x = std::min(c.min_x, dx);
      c.max_x = std::max(c.max_x, dx);
      c.min_y = std::min(c.min_y, dy);
      c.max_y = std::max(c.max_y, dy);
    }
  }
  for (int colour = 1; colour < 16; ++colour) {
    if (colour_count[colour] > colour_count[c.colour]) c.colour = colour;
  }
  return c;
}

// Cells whose pixels reach no edge as a line: filled areas, short strokes, dots.
char32_t shape_character(const coverage& c) {
  constexpr int half = cell_area / 2;
  const auto full = [](int count) { return count * 10 >= half * 6; };
  const auto empty = [](int count) { return count * 4 <= half; };
  if (c.total * 10 >= cell_area * 6) return U'\u2588';
  if (full(c.left) && empty(c.right)) return U'\u258C';
  if (full(c.right) && empty(c.left)) return U'\u2590';
  if (full(c.top) && empty(c.bottom)) return U'\u2580';
  if (full(c.bottom) && empty(c.top)) return U'\u2584';
  if (c.total * 2 >= cell_area) return U'\u2588';
  if (c.horizontal_stroke && c.vertical_stroke) return U'\u253C';
  if (c.horizontal_stroke) return U'\u2500';
  if (c.vertical_stroke) return U'\u2502';
  if (c.total <= 2) return U'\u00B7';
  const int width = c.max_x - c.min_x + 1;
  const int height = c.max_y - c.min_y + 1;
  if (c.total * 2 >= width * height) {
    // A blob: the cell is twice as tall as wide, so one as wide as tall
    // in pixels already looks flat.
    if (width >= height) return U'\u2500';
    if (height >= 4 * width) return U'\u2502';
    return U'\u25AA';
  }
  if (width >= 2 * height) return U'\u2500';
  if (height >= 3 * width) return U'\u2502';
  return c.first_x < c.last_x ? U'\u2572' : U'\u2571';
}

}  // namespace

glyph cell_glyph(const Screen& screen, int row, int col) {
  const Cell& cell = screen.cell(row, col);
  const bool has_pixels = screen.cell_has_pixels(row, col);
  if (!blank_byte(cell.ch)) return glyph{cp437_to_unicode(cell.ch), cell.colour, has_pixels};
  if (!has_pixels) return glyph{};
  const CellPixels pixels(screen, row, col);
  const coverage c = measure(pixels);
  const arms a = find_arms(pixels);
  return glyph{a.any() ? box_character(a) : shape_character(c), c.colour, false};
}

}  // namespace tarvok::platform
