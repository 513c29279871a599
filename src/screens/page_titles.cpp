/*
 * Writes a page's title on row 1, then puts the text position back.
 */
#include "screens/page_titles.h"

#include "screens/page_frame.h"

namespace tarvok::screens {

void write_page_title(platform::Screen& screen, const page_title& title) {
  const kept_text_position keep(screen);
  write_at(screen, 1, title.col, title.text);
}

}  // namespace tarvok::screens
