/*
 * Small drawing helpers that write text at a given place, either as a coloured value or without
 * moving the text position.
 */
#include "screens/text_drawing.h"

#include <string>

#include "screens/page_frame.h"

namespace tarvok::screens {

void clear_page(platform::Screen& screen) { screen.clear_screen(); }

void show_cursor(platform::Screen& screen, bool on) { screen.display_cursor(on); }

void write_value_at(platform::Screen& screen, const colour_set& colours, int row, int col, std::string_view text,
                    int colour, int blank) {
  screen.set_text_colour(colour);
  // Blanks go first so they cannot cover the new text; the test also keeps a negative width from
  // becoming a huge size.
  if (blank > 0) write_at(screen, row, col, std::string(static_cast<std::size_t>(blank), ' '));
  write_at(screen, row, col, text);
  screen.set_text_colour(colours.text_colour);
}

void write_kept_at(platform::Screen& screen, int row, int col, std::string_view text) {
  const kept_text_position keep(screen);
  write_at(screen, row, col, text);
}

}  // namespace tarvok::screens
