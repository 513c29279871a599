/*
 * Stores pixel colours in one block per cell, taken when a cell gets its first non-zero pixel and
 * released when its last one is erased. slot_ and count_ must change together: a cell without a
 * block has a count of 0 and reads as colour 0. Released blocks wait in free_ until take_block
 * hands them out again.
 */
#include "platform/terminal/pixel_cells.h"

namespace tarvok::platform {

namespace {

bool on_screen(int x, int y) { return x >= 0 && x < pixel_width && y >= 0 && y < pixel_height; }

}  // namespace

std::uint8_t PixelCells::at(int x, int y) const {
  if (!on_screen(x, y)) return 0;
  const std::uint16_t slot = slot_[y / cell_height][x / cell_width];
  return slot == none ? 0 : blocks_[slot - 1][offset(x, y)];
}

bool PixelCells::set(int x, int y, std::uint8_t colour) {
  // Setting 0 in an empty cell stops here, so erasing never takes a block.
  if (!on_screen(x, y) || at(x, y) == colour) return false;
  const int row = y / cell_height;
  const int col = x / cell_width;
  std::uint16_t& slot = slot_[row][col];
  if (slot == none) slot = take_block();
  std::uint8_t& pixel = blocks_[slot - 1][offset(x, y)];
  std::uint8_t& count = count_[row][col];
  // The colours differ here, so at most one line applies: 0 to 5 adds one, 5 to 0 subtracts one, 5
  // to 3 leaves the count.
  if (pixel == 0) ++count;
  if (colour == 0) --count;
  pixel = colour;
  if (count == 0) release(row, col);
  return true;
}

bool PixelCells::any(int row, int col) const {
  if (row < 1 || row > screen_rows || col < 1 || col > screen_columns) return false;
  return count_[row - 1][col - 1] != 0;
}

void PixelCells::clear(int row, int col) { release(row - 1, col - 1); }

void PixelCells::copy(int from_row, int from_col, int to_row, int to_col) {
  // The two cells must differ, since the target's block is given up before the source is read.
  release(to_row - 1, to_col - 1);
  const std::uint16_t from = slot_[from_row - 1][from_col - 1];
  if (from == none) return;
  const std::uint16_t to = take_block();
  blocks_[to - 1] = blocks_[from - 1];
  slot_[to_row - 1][to_col - 1] = to;
  count_[to_row - 1][to_col - 1] = count_[from_row - 1][from_col - 1];
}

PixelCells::PixelCells() {
  // Room for every cell at once, never moved: only the blocks ever used are
  // touched, so only they are resident.
  blocks_.reserve(static_cast<std::size_t>(screen_rows) * screen_columns);
  free_.reserve(static_cast<std::size_t>(screen_rows) * screen_columns);
}

void PixelCells::clear_all() {
  for (auto& row : slot_) row.fill(none);
  for (auto& row : count_) row.fill(0);
  blocks_.clear();
  free_.clear();
}

std::uint16_t PixelCells::take_block() {
  if (!free_.empty()) {
    const std::uint16_t slot = free_.back();
    free_.pop_back();
    // A reused block still holds its former cell's pixels.
    blocks_[slot - 1].fill(0);
    return slot;
  }
  blocks_.emplace_back();
  // The size after appending is the index plus 1, so the first block gets slot 1 and 0 stays free
  // for none.
  return static_cast<std::uint16_t>(blocks_.size());
}

void PixelCells::release(int row, int col) {
  std::uint16_t& slot = slot_[row][col];
  if (slot != none) free_.push_back(slot);
  slot = none;
  count_[row][col] = 0;
}

}  // namespace tarvok::platform
