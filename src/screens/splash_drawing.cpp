#include "screens/splash_drawing.h"

#include <array>
#include <string_view>

#include "screens/page_frame.h"

namespace tarvok::screens {
namespace {

void line(platform::Screen& screen, int x1, int y1, int x2, int y2) {
  screen.move_to(x1, y1);
  screen.line_to(x2, y2);
}

// A dish antenna on its stand, looking up at a satellite: outlines and fills
// in the logo colour, then the ribs and panel seams in black over the fills.
void draw_logo(platform::Screen& screen, const colour_set& colours) {
  const int c = colours.splash_colour;
  screen.set_colour(c);
  screen.arc(300, 140, 80, 180, 360);  // bowl
  line(screen, 220, 140, 380, 140);
  screen.flood_fill(270, 165, c);
  screen.arc(300, 100, 8, 0, 360);  // feed horn on its arm
  screen.flood_fill(300, 100, c);
  line(screen, 300, 108, 300, 139);
  line(screen, 300, 221, 268, 255);  // stand
  line(screen, 268, 255, 332, 255);
  line(screen, 332, 255, 300, 221);
  screen.flood_fill(300, 245, c);
  screen.rectangle(true, 360, 96, 376, 112);  // satellite body and its wings
  line(screen, 344, 104, 392, 104);
  screen.rectangle(true, 336, 98, 352, 110);
  screen.rectangle(true, 384, 98, 400, 110);

  screen.set_colour(colours.black_colour);
  screen.arc(300, 140, 60, 200, 340);
  screen.arc(300, 140, 40, 210, 330);
  line(screen, 300, 142, 300, 218);
  line(screen, 344, 98, 344, 110);
  line(screen, 392, 98, 392, 110);
  line(screen, 368, 96, 368, 112);
}

constexpr std::array<std::string_view, 4> maker_lines{
    "Ground Segment Products Division",
    "4410 Meridian Park Drive, Halvern, CA 95871",
    "Telephone: (555) 014-2290",
    "Fax:       (555) 014-2291",
};

void write_texts(platform::Screen& screen, const colour_set& colours) {
  screen.set_text_window(1, 1, 28, 79);
  screen.set_text_colour(colours.text_colour);
  write_at(screen, 20, 30, "TARVOK2  Version 1.0");
  write_at(screen, 22, 20, "Quorvex Corporation");
  for (std::size_t i = 0; i < maker_lines.size(); ++i) write_at(screen, 23 + static_cast<int>(i), 20, maker_lines[i]);
  screen.set_text_colour(colours.field_colour);
  write_at(screen, 27, 25, "Strike any key when ready . . . ");
  screen.set_text_colour(colours.text_colour);
}

}  // namespace

void draw_splash(platform::Screen& screen, const colour_set& colours) {
  // The new window starts at (1, 1), so the absolute position is also its relative one.
  const auto kept = screen.cursor_absolute();
  screen.set_colour(colours.box_colour);
  screen.rounded_rectangle(135, 60, 465, 290, 25);
  screen.flood_fill(175, 100, colours.box_colour);
  screen.set_colour(colours.black_colour);
  screen.rounded_rectangle(140, 65, 460, 285, 20);
  screen.flood_fill(175, 100, colours.black_colour);
  draw_logo(screen, colours);
  write_texts(screen, colours);
  screen.set_text_position(kept.row, kept.col);
}

}  // namespace tarvok::screens
