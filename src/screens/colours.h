// The eight colour roles, fixed at start by the display type.
#pragma once

namespace tarvok::screens {

struct colour_set {
  int text_colour = 15;
  int field_colour = 14;
  int heading_colour = 7;
  int fault_colour = 12;
  int box_colour = 9;
  int mark_colour = 14;
  int splash_colour = 13;
  int black_colour = 0;
};

// display_type 1 is the LCD set; anything else the colour set.
constexpr colour_set choose_colours(int display_type) {
  if (display_type == 1) return colour_set{15, 15, 14, 15, 14, 0, 14, 0};
  return colour_set{};
}

}  // namespace tarvok::screens
