// The title on row 1 of every page, naming the configuration and the page.
#pragma once

#include <string_view>

#include "platform/terminal/screen.h"

namespace tarvok::screens {

struct page_title {
  std::string_view text;
  int col;
};

// A page's title in the redundant and in the single configuration.
struct page_titles {
  page_title redundant;
  page_title single;
  constexpr const page_title& of(bool redundant_system) const { return redundant_system ? redundant : single; }
};

// Row 1 in the colour in force; the text position is kept.
void write_page_title(platform::Screen& screen, const page_title& title);

}  // namespace tarvok::screens
