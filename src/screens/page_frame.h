// The frame the three device pages share: outer rectangle, three unit boxes,
// the page title, the unit heading line and the function-key legend.
#pragma once

#include <string_view>

#include "platform/terminal/screen.h"
#include "screens/colours.h"
#include "screens/page_id.h"
#include "screens/page_titles.h"
#include "state/device_state.h"

namespace tarvok::screens {

using page = page_id;

// The field a page selects when it is drawn.
struct selection {
  int unit = 0;
  int field = 0;
};

// Rows 1 to 27, columns 1 to 79: text positions are then absolute.
inline constexpr platform::TextWindow device_window{1, 1, 27, 79};

// Puts the text position back on leaving the scope, so that a drawing does
// not move the operator's selection cursor.
class kept_text_position {
 public:
  explicit kept_text_position(platform::Screen& screen) : screen_(screen), kept_(screen.text_position()) {}
  ~kept_text_position() { screen_.set_text_position(kept_.row, kept_.col); }
  kept_text_position(const kept_text_position&) = delete;
  kept_text_position& operator=(const kept_text_position&) = delete;

 private:
  platform::Screen& screen_;
  platform::TextPosition kept_;
};

// Moves to (row, col) of the window in force and writes there.
void write_at(platform::Screen& screen, int row, int col, std::string_view text);

// Rows 26 and 27 in the colour in force.
void draw_key_legend(platform::Screen& screen);

// Row 2: the three status texts, or the not-in-use notes around unit A's.
void draw_unit_headings(platform::Screen& screen, const colour_set& colours, bool redundant,
                        const state::device_state& devices);

// The caller has cleared the screen. Leaves device_window set.
void draw_page_frame(platform::Screen& screen, const colour_set& colours, page shown, const page_title& title, bool redundant,
                     const state::device_state& devices);

// The outer frame and the three unit boxes again, in box_colour, where text
// that covered them has gone; the drawing colour is kept.
void redraw_box_lines(platform::Screen& screen, const colour_set& colours);

// Rewrites one unit's status text in place on row 2, in the colour in force.
void write_status_text(platform::Screen& screen, const state::device_state& devices, int unit);
// A warning over one unit's status text on row 2 ("No Communication ",
// "Duplicate Address") in fault_colour; text position and text_colour are kept.
void write_status_alert(platform::Screen& screen, const colour_set& colours, int unit, std::string_view text);

}  // namespace tarvok::screens
