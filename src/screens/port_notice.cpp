/*
 * Lays a text notice over the frame line on row 25 and can take it away again without redrawing
 * the page. put saves the pixels of the covered area before it writes, and remove paints them
 * back. port_notice_state carries the text and those pixels from one call to the next, and the two
 * must always belong together. Since a page may be redrawn in between, still_on compares the
 * screen with the stored text before anything is restored.
 */
#include "screens/port_notice.h"

#include "screens/page_frame.h"

namespace tarvok::screens {
namespace {

constexpr int cell_width = 8;
constexpr int cell_height = 16;
// Text positions count from 1 and pixels from 0: column 3 gives x = 16, and row 25 gives y = 384.
constexpr int left_x = (port_notice_col - 1) * cell_width;
constexpr int top_y = (port_notice_row - 1) * cell_height;

// Writes at an absolute position whatever window is in force, and puts everything back.
void write_absolute(platform::Screen& screen, int colour, const std::string& text) {
  const platform::TextWindow window = screen.text_window();
  const platform::TextPosition cursor = screen.cursor_absolute();
  const int kept_colour = screen.text_colour();
  screen.set_text_window(1, 1, platform::screen_rows, platform::screen_columns);
  screen.set_text_colour(colour);
  write_at(screen, port_notice_row, port_notice_col, text);
  screen.set_text_colour(kept_colour);
  screen.set_text_window(window.top, window.left, window.bottom, window.right);
  // The position is relative to the window, so the window goes back first. With a window from row
  // 4, a cursor on absolute row 5 becomes row 2.
  screen.set_text_position(cursor.row - window.top + 1, cursor.col - window.left + 1);
}

bool still_on(const platform::Screen& screen, const port_notice_state& notice) {
  const std::string& shown = notice.shown;
  return !shown.empty() && screen.text_at(port_notice_row, port_notice_col, static_cast<int>(shown.size())) == shown;
}

void remove(platform::Screen& screen, port_notice_state& notice) {
  const std::string& shown = notice.shown;
  const std::vector<std::uint8_t>& pixels_under = notice.pixels_under;
  // If the notice is gone from the screen, the saved pixels belong to an earlier drawing and are
  // dropped unpainted.
  if (still_on(screen, notice)) {
    write_absolute(screen, screen.text_colour(), std::string(shown.size(), ' '));
    const int kept_colour = screen.colour();
    const int width = static_cast<int>(shown.size()) * cell_width;
    for (int y = 0; y < cell_height; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::uint8_t colour = pixels_under[static_cast<std::size_t>(y * width + x)];
        // Colour 0 needs no painting, as the blanks have just cleared the cells.
        if (colour == 0) continue;
        screen.set_colour(colour);
        screen.move_to(left_x + x, top_y + y);
        screen.line_to(left_x + x, top_y + y);
      }
    }
    screen.set_colour(kept_colour);
  }
  notice.shown.clear();
  notice.pixels_under.clear();
}

void put(platform::Screen& screen, const colour_set& colours, port_notice_state& notice, const std::string& text) {
  std::vector<std::uint8_t>& pixels_under = notice.pixels_under;
  const int width = static_cast<int>(text.size()) * cell_width;
  pixels_under.assign(static_cast<std::size_t>(width * cell_height), 0);
  for (int y = 0; y < cell_height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels_under[static_cast<std::size_t>(y * width + x)] = screen.pixel(left_x + x, top_y + y);
    }
  }
  write_absolute(screen, colours.fault_colour, text);
  notice.shown = text;
}

}  // namespace

void show_port_notice(platform::Screen& screen, const colour_set& colours, port_notice_state& notice,
                      const std::string& text) {
  if (text == notice.shown && (text.empty() || still_on(screen, notice))) return;
  // The same text missing from the screen skips remove: put saves the newly drawn pixels and
  // writes the notice again.
  if (text != notice.shown) remove(screen, notice);
  if (!text.empty()) put(screen, colours, notice, text);
}

}  // namespace tarvok::screens
