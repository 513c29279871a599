#include "platform/terminal/cell_glyph.h"

#include <array>

#include "platform/terminal/cp437.h"

namespace tarvok::platform {

namespace {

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
  // On a horizontal or vertical line at most two pixels thick, or where two
  // of them meet (a corner, a crossing): what box-drawing characters show.
  // The edge of a filled area or a thick band is neither.
  bool on_straight_stroke(int dx, int dy) const {
    return horizontal_stroke(dx, dy) || vertical_stroke(dx, dy) ||
           (set(dx, dy) && (horizontal_stroke(dx - 1, dy) || horizontal_stroke(dx + 1, dy)) &&
            (vertical_stroke(dx, dy - 1) || vertical_stroke(dx, dy + 1)));
  }

 private:
  // Length of the run of set pixels through (dx, dy) along (sx, sy), counted up to 3.
  int run(int dx, int dy, int sx, int sy) const {
    int length = 1;
    for (int i = 1; i <= 2 && set(dx + i * sx, dy + i * sy); ++i) ++length;
    for (int i = 1; i <= 2 && set(dx - i * sx, dy - i * sy); ++i) ++length;
    return length;
  }

  bool horizontal_stroke(int dx, int dy) const { return thin_horizontal(dx, dy) && run(dx, dy, 1, 0) >= 3; }
  bool vertical_stroke(int dx, int dy) const { return thin_vertical(dx, dy) && run(dx, dy, 0, 1) >= 3; }

  const Screen& screen_;
  int x0_;
  int y0_;
};

struct arms {
  bool left = false, right = false, up = false, down = false;
  bool any() const { return left || right || up || down; }
};

// Text is opaque: a letter's cell lost the pixels under it, so a line that
// reaches the letter went on under it (a frame's corner beside the message on
// row 25 is still a corner).
bool letter_without_pixels(const Screen& screen, int row, int col) {
  if (col < 1 || col > screen_columns) return false;
  return !blank_byte(screen.cell(row, col).ch) && !screen.cell_has_pixels(row, col);
}

// A line leaves the cell through an edge where it has a pixel on both sides of
// that edge, or a letter beyond it, and is thin across its direction there.
arms find_arms(const CellPixels& p, bool letter_left, bool letter_right) {
  arms a;
  for (int dy = 0; dy < cell_height; ++dy) {
    a.left |= p.set(0, dy) && (p.set(-1, dy) || letter_left) && (p.thin_horizontal(0, dy) || p.thin_horizontal(-1, dy));
    const int last = cell_width - 1;
    a.right |= p.set(last, dy) && (p.set(last + 1, dy) || letter_right) &&
               (p.thin_horizontal(last, dy) || p.thin_horizontal(last + 1, dy));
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

// Strokes of at least three pixels inside the cell, and its colour.
struct strokes {
  bool horizontal = false, vertical = false;
  int colour = 0;  // the most frequent non-zero colour
};

strokes measure(const CellPixels& p) {
  strokes s;
  std::array<int, 16> colour_count{};
  std::array<int, cell_width> vertical_run{};
  for (int dy = 0; dy < cell_height; ++dy) {
    int horizontal_run = 0;
    for (int dx = 0; dx < cell_width; ++dx) {
      horizontal_run = p.thin_horizontal(dx, dy) ? horizontal_run + 1 : 0;
      vertical_run[dx] = p.thin_vertical(dx, dy) ? vertical_run[dx] + 1 : 0;
      s.horizontal |= horizontal_run >= 3;
      s.vertical |= vertical_run[dx] >= 3;
      if (p.set(dx, dy)) ++colour_count[p.colour_at(dx, dy) & 0x0F];
    }
  }
  for (int colour = 1; colour < 16; ++colour) {
    if (colour_count[colour] > colour_count[s.colour]) s.colour = colour;
  }
  return s;
}

bool straight_strokes_only(const CellPixels& p) {
  for (int dy = 0; dy < cell_height; ++dy) {
    for (int dx = 0; dx < cell_width; ++dx) {
      if (p.set(dx, dy) && !p.on_straight_stroke(dx, dy)) return false;
    }
  }
  return true;
}

// Curves, slants and filled shapes, sampled at two by two quadrants per
// cell: a staircase of blocks reads as the drawn shape, where one box
// character guessed per cell reads as noise. A quadrant shows when a few of
// its pixels are set, so a one-pixel curve through it still counts.
char32_t quadrant_character(const CellPixels& p) {
  constexpr int quadrant_width = cell_width / 2;
  constexpr int quadrant_height = cell_height / 2;
  constexpr int shown_from = 3;
  // Index: upper left 1, upper right 2, lower left 4, lower right 8.
  constexpr std::array<char32_t, 16> by_quadrants{
      U' ',      U'\u2598', U'\u259D', U'\u2580', U'\u2596', U'\u258C', U'\u259E', U'\u259B',
      U'\u2597', U'\u259A', U'\u2590', U'\u259C', U'\u2584', U'\u2599', U'\u259F', U'\u2588'};
  int index = 0;
  for (int q = 0; q < 4; ++q) {
    const int x0 = (q % 2) * quadrant_width;
    const int y0 = (q / 2) * quadrant_height;
    int count = 0;
    for (int dy = y0; dy < y0 + quadrant_height; ++dy) {
      for (int dx = x0; dx < x0 + quadrant_width; ++dx) count += p.set(dx, dy) ? 1 : 0;
    }
    if (count >= shown_from) index |= 1 << q;
  }
  return by_quadrants[static_cast<std::size_t>(index)];
}

// Straight lines as box-drawing characters: by where they leave the cell, or
// for a short stroke inside it by its direction. Everything else in blocks.
char32_t line_character(const CellPixels& p, const strokes& s, const arms& a) {
  if (!straight_strokes_only(p)) return quadrant_character(p);
  if (a.any()) return box_character(a);
  if (s.horizontal && s.vertical) return U'\u253C';
  if (s.horizontal) return U'\u2500';
  if (s.vertical) return U'\u2502';
  return quadrant_character(p);
}

}  // namespace

glyph cell_glyph(const Screen& screen, int row, int col) {
  const Cell& cell = screen.cell(row, col);
  const bool has_pixels = screen.cell_has_pixels(row, col);
  if (!blank_byte(cell.ch)) return glyph{cp437_to_unicode(cell.ch), cell.colour, has_pixels};
  if (!has_pixels) return glyph{};
  const CellPixels pixels(screen, row, col);
  const strokes s = measure(pixels);
  const arms a = find_arms(pixels, letter_without_pixels(screen, row, col - 1), letter_without_pixels(screen, row, col + 1));
  return glyph{line_character(pixels, s, a), s.colour, false};
}

}  // namespace tarvok::platform
