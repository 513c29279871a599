// The title on row 1 of every page, naming the configuration and the page.
#pragma once

#include <string_view>

#include "platform/terminal/screen.h"
#include "run/page_id.h"

namespace tarvok::screens {

using page = run::page_id;

struct page_title {
  std::string_view text;
  int col;
};

page_title title_of(page shown, bool redundant);

// Row 1 (and row 2 for the key definitions) in the colour in force; the text
// position is kept.
void write_page_title(platform::Screen& screen, page shown, bool redundant);

}  // namespace tarvok::screens
