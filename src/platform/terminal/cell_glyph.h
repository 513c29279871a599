// What one cell of the screen model looks like on a character terminal:
// its letter, or a box-drawing character that stands for the pixel lines in it.
#pragma once

#include "platform/terminal/screen.h"

namespace tarvok::platform {

struct glyph {
  char32_t code = U' ';
  int colour = 0;
  bool underline = false;  // a letter with a stroke under it
  bool operator==(const glyph&) const = default;
};

// Row and column absolute, 1-based. Besides the cell, it reads the pixels just
// beyond it and whether the cells beside it hold a letter.
glyph cell_glyph(const Screen& screen, int row, int col);

}  // namespace tarvok::platform
