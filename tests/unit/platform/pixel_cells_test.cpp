#include <gtest/gtest.h>

#include "platform/terminal/pixel_cells.h"

namespace tarvok::platform {
namespace {

// The set pixels of cell (row, col), as (x, y, colour) within the cell.
std::vector<std::tuple<int, int, int>> set_in(const PixelCells& pixels, int row, int col) {
  std::vector<std::tuple<int, int, int>> set;
  for (int dy = 0; dy < cell_height; ++dy) {
    for (int dx = 0; dx < cell_width; ++dx) {
      const int colour = pixels.at((col - 1) * cell_width + dx, (row - 1) * cell_height + dy);
      if (colour != 0) set.emplace_back(dx, dy, colour);
    }
  }
  return set;
}

// Cells give their pixels back when cleared or erased, and the cells that
// take them again start empty; a copied cell keeps its own.
TEST(PlatformPixelCells, CellsGivenBackStartEmptyAndCopiesKeepTheirOwn) {
  PixelCells pixels;
  EXPECT_TRUE(pixels.set(3, 5, 9));      // cell (1, 1)
  EXPECT_FALSE(pixels.set(3, 5, 9)) << "the colour it had";
  EXPECT_TRUE(pixels.set(4, 6, 12));
  pixels.copy(1, 1, 2, 1);
  pixels.clear(1, 1);
  EXPECT_FALSE(pixels.any(1, 1));
  EXPECT_TRUE(pixels.set(8 + 1, 1, 4));  // cell (1, 2) may take what (1, 1) gave back
  EXPECT_EQ(set_in(pixels, 1, 2), (std::vector<std::tuple<int, int, int>>{{1, 1, 4}}));
  EXPECT_EQ(set_in(pixels, 2, 1), (std::vector<std::tuple<int, int, int>>{{3, 5, 9}, {4, 6, 12}}));

  EXPECT_TRUE(pixels.set(8 + 1, 1, 0));  // erased: the cell has no pixels left
  EXPECT_FALSE(pixels.any(1, 2));
  EXPECT_TRUE(pixels.set(16 + 2, 2, 7));
  EXPECT_EQ(set_in(pixels, 1, 3), (std::vector<std::tuple<int, int, int>>{{2, 2, 7}}));

  EXPECT_FALSE(pixels.set(-1, 0, 5));
  EXPECT_FALSE(pixels.set(pixel_width, 0, 5));
  EXPECT_EQ(pixels.at(pixel_width, pixel_height), 0);
  pixels.clear_all();
  EXPECT_FALSE(pixels.any(2, 1));
  EXPECT_EQ(pixels.at(3, 5 + cell_height), 0);
}

}  // namespace
}  // namespace tarvok::platform
