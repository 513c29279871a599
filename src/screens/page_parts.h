// The pieces the device pages are drawn with: texts at fixed places, the mark
// strokes under the letters that name a choice, the notes in the boxes a
// single transceiver leaves empty, and a value written over its blank.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "platform/terminal/screen.h"
#include "screens/colours.h"
#include "screens/page_frame.h"
#include "state/device_state.h"

namespace tarvok::screens {

struct placed_text {
  int row;
  int col;
  std::string_view text;
};

// Column offsets of the three unit boxes from the switch unit's (left) box.
inline constexpr std::array<int, state::unit_count> box_column_offsets{0, 26, 52};

// Writes each text `col_offset` columns right of its place, in the colour in force.
void write_placed(platform::Screen& screen, std::span<const placed_text> texts, int col_offset = 0);

// The left and right boxes of the single configuration, in the colour in force.
void write_not_in_use_notes(platform::Screen& screen);

// One-pixel horizontal line from x1 to x2 at y.
struct stroke {
  int x1;
  int x2;
  int y;
};

void draw_strokes(platform::Screen& screen, int colour, std::span<const stroke> strokes);

// Blanks `blank_width` cells at the entry's place, writes its value there in
// `colour` and marks it shown. The text position is left after the value.
void write_value(platform::Screen& screen, state::field_entry& entry, int blank_width, int colour);
// The colour a unit's value is drawn in: its own, or heading_colour while the
// unit's values are stale (it was marked silent and has not answered since).
int value_colour_of(const state::unit_state& unit, const colour_set& colours, int own_colour);

// The end of drawing a page: the text position on the first selected
// field's value (`entry`), text_colour in force. Returns `first`.
selection select_first(platform::Screen& screen, const colour_set& colours, const state::field_entry& entry,
                       selection first);

}  // namespace tarvok::screens
