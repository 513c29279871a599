#include "screens/message_line.h"

#include <string>

#include "screens/page_frame.h"

namespace tarvok::screens {

void show_message(platform::Screen& screen, const colour_set& colours, std::string_view text) {
  clear_message(screen, colours);
  const kept_text_position keep(screen);
  screen.set_text_colour(colours.fault_colour);
  write_at(screen, message_row, message_col, text.substr(0, message_width));
  screen.set_text_colour(colours.text_colour);
}

void clear_message(platform::Screen& screen, const colour_set& colours) {
  const kept_text_position keep(screen);
  write_at(screen, message_row, message_col, std::string(message_width, ' '));
  redraw_box_lines(screen, colours);
}

}  // namespace tarvok::screens
