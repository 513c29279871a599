#include "screens/field_drawing.h"

#include <string>

namespace tarvok::screens {

void echo_at_cursor(platform::Screen& screen, std::string_view text) { screen.out_text(text); }

void rub_out_before_cursor(platform::Screen& screen) {
  const platform::TextPosition at = screen.text_position();
  screen.set_text_position(at.row, at.col - 1);
  screen.out_text(" ");
  screen.set_text_position(at.row, at.col - 1);
}

void blank_at_cursor(platform::Screen& screen, int count) {
  screen.out_text(std::string(static_cast<std::size_t>(count > 0 ? count : 0), ' '));
}

void write_in_colour(platform::Screen& screen, const colour_set& colours, std::string_view text, int colour) {
  screen.set_text_colour(colour);
  screen.out_text(text);
  screen.set_text_colour(colours.text_colour);
}

int unavailable_or(const colour_set& colours, std::string_view text, int own) {
  return text.find('/') != std::string_view::npos ? colours.heading_colour : own;
}

}  // namespace tarvok::screens
