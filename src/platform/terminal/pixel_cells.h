// The screen's pixel layer, kept cell by cell: only a cell with set pixels
// holds its 128, so a page of text and box lines costs some forty kilobytes
// instead of the 300 of a whole 640 x 480 layer.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/terminal/screen_geometry.h"

namespace tarvok::platform {

class PixelCells {
 public:
  PixelCells();
  // Pixel coordinates; 0 outside the screen.
  std::uint8_t at(int x, int y) const;
  // False when the pixel is outside or already had the colour.
  bool set(int x, int y, std::uint8_t colour);
  // Cells 1-based; false outside.
  bool any(int row, int col) const;
  void clear(int row, int col);
  // The pixels of one cell onto another's, which loses its own.
  void copy(int from_row, int from_col, int to_row, int to_col);
  void clear_all();

 private:
  using block = std::array<std::uint8_t, cell_width * cell_height>;
  static constexpr std::uint16_t none = 0;

  static std::size_t offset(int x, int y) {
    return static_cast<std::size_t>((y % cell_height) * cell_width + x % cell_width);
  }
  std::uint16_t take_block();
  void release(int row, int col);  // 0-based

  std::array<std::array<std::uint16_t, screen_columns>, screen_rows> slot_{};  // block index + 1, or none
  std::array<std::array<std::uint8_t, screen_columns>, screen_rows> count_{};  // set pixels of the cell
  std::vector<block> blocks_;
  std::vector<std::uint16_t> free_;  // slots of released blocks
};

}  // namespace tarvok::platform
