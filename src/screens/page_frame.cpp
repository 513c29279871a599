/*
 * Draws what the device pages have in common: the outer rectangle and unit boxes as pixel lines,
 * then title, heading row and key legend as text. draw_page_frame runs the whole sequence on a
 * cleared screen and leaves device_window in force. Afterwards redraw_box_lines, write_status_text
 * and write_status_alert renew single parts of that frame. Both status writers go through
 * replace_status_slot, whose columns must match the places where draw_unit_headings puts the
 * texts.
 */
#include "screens/page_frame.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "state/field_tables.h"

namespace tarvok::screens {
namespace {

struct box {
  int x1, y1, x2, y2;
};

// Left to right: switch unit, unit A (or the single transceiver), unit B.
std::array<box, state::unit_count> unit_boxes(int width, int height) {
  // Indexed by unit number, so this order must agree with the unit constants in state: draw_boxes
  // looks up the ends of a divider here by unit.
  return {{{4, 39, width / 3 - 2, height - 92},
           {width / 3 + 3, 39, 2 * width / 3 - 5, height - 92},
           {2 * width / 3, 39, width - 5, height - 92}}};
}

struct divider {
  int y;
  std::vector<int> units;  // boxes the line crosses
};

// The horizontal lines that split a unit box into the page's groups.
std::vector<divider> dividers_of(page shown, bool redundant, int height) {
  switch (shown) {
    case page::preselect: {
      // In the single configuration only unit A's box is split, because the outer two hold no
      // fields.
      const std::vector<int> units = redundant ? std::vector{state::unit_a, state::unit_b} : std::vector{state::unit_a};
      return {{height / 3 - 8, units}, {3 * height / 5 - 24, units}};
    }
    case page::comm_util: {
      const std::vector<int> units = redundant ? std::vector{state::switch_unit, state::unit_a, state::unit_b}
                                               : std::vector{state::unit_a};
      return {{4 * height / 9 - 32, units}};
    }
    default:
      return {};
  }
}

// Draws in the colour in force and leaves out the dividers, which depend on the page;
// redraw_box_lines uses it without knowing the page.
void draw_outer_boxes(platform::Screen& screen) {
  constexpr int width = platform::pixel_width;
  constexpr int height = platform::pixel_height;
  screen.rectangle(false, 0, 35, width - 1, height - 88);
  for (const auto& b : unit_boxes(width, height)) screen.rectangle(false, b.x1, b.y1, b.x2, b.y2);
}

void draw_boxes(platform::Screen& screen, page shown, bool redundant) {
  constexpr int width = platform::pixel_width;
  constexpr int height = platform::pixel_height;
  draw_outer_boxes(screen);
  const auto boxes = unit_boxes(width, height);
  for (const auto& line : dividers_of(shown, redundant, height)) {
    for (int unit : line.units) {
      screen.move_to(boxes[static_cast<std::size_t>(unit)].x1, line.y);
      screen.line_to(boxes[static_cast<std::size_t>(unit)].x2, line.y);
    }
  }
}

// Where the bare status text begins. The headings of units A and B start at columns 29 and 55, and
// the eight characters of "UNIT A: " bring the text to 37 and 63.
constexpr std::array<int, state::unit_count> status_text_columns{7, 37, 63};

// A unit's status text on row 2 in place of the old one, whatever its length:
// the whole slot is blanked first. Unit B's slot ends at the window's edge, so
// nothing wraps onto the frame below.
void replace_status_slot(platform::Screen& screen, int unit, std::string_view text) {
  const int col = status_text_columns[static_cast<std::size_t>(unit)];
  // For unit B the window leaves 79 - 63 + 1 = 17 cells, so its slot is 17 wide, or
  // status_text_capacity if that is less. Longer text is cut to the slot.
  const auto width = static_cast<std::size_t>(std::min<int>(state::status_text_capacity, device_window.right - col + 1));
  write_at(screen, 2, col, std::string(width, ' '));
  write_at(screen, 2, col, text.substr(0, width));
}

}  // namespace

void write_at(platform::Screen& screen, int row, int col, std::string_view text) {
  screen.set_text_position(row, col);
  screen.out_text(text);
}

void draw_key_legend(platform::Screen& screen) {
  const kept_text_position keep(screen);
  write_at(screen, 26, 1, "<F1> - Status scrn, <F2> - Pre-Selects, <F3> - Comm. scrn, <F4> - Terminal Mode");
  write_at(screen, 27, 12, "<F5> - Fault Log, <F6> - Clear faults, <F7> - Exit program");
}

// Writes without blanking first, so it needs an empty row 2. It ends with text_colour in force,
// whatever was set before.
void draw_unit_headings(platform::Screen& screen, const colour_set& colours, bool redundant,
                        const state::device_state& devices) {
  const kept_text_position keep(screen);
  const auto& units = devices.units;
  if (redundant) {
    write_at(screen, 2, 7, units[state::switch_unit].status_text);
  } else {
    screen.set_text_colour(colours.heading_colour);
    write_at(screen, 2, 7, "  Not In Use");
    write_at(screen, 2, 55, "      Not In Use");
    screen.set_text_colour(colours.text_colour);
  }
  write_at(screen, 2, 29, "UNIT A: " + units[state::unit_a].status_text);
  if (redundant) write_at(screen, 2, 55, "UNIT B: " + units[state::unit_b].status_text);
  screen.set_text_colour(colours.text_colour);
}

void draw_page_frame(platform::Screen& screen, const colour_set& colours, page shown, const page_title& title, bool redundant,
                     const state::device_state& devices) {
  // The window changes, so the position is kept as an absolute one; the
  // device window starts at (1, 1), where absolute and relative agree.
  const auto kept = screen.cursor_absolute();
  screen.set_colour(colours.box_colour);
  draw_boxes(screen, shown, redundant);
  // Title, headings and legend are placed relative to the window in force, so it must be set
  // before they are written.
  screen.set_text_window(device_window.top, device_window.left, device_window.bottom, device_window.right);
  screen.set_text_position(kept.row, kept.col);
  screen.set_text_colour(colours.text_colour);
  write_page_title(screen, title);
  draw_unit_headings(screen, colours, redundant, devices);
  draw_key_legend(screen);
}

void redraw_box_lines(platform::Screen& screen, const colour_set& colours) {
  const int kept = screen.colour();
  screen.set_colour(colours.box_colour);
  draw_outer_boxes(screen);
  screen.set_colour(kept);
}

void write_status_text(platform::Screen& screen, const state::device_state& devices, int unit) {
  const kept_text_position keep(screen);
  replace_status_slot(screen, unit, devices.units[static_cast<std::size_t>(unit)].status_text);
}

// Covers the text on the screen only: the status held in devices is untouched, and
// write_status_text can bring it back.
void write_status_alert(platform::Screen& screen, const colour_set& colours, int unit, std::string_view text) {
  const kept_text_position keep(screen);
  screen.set_text_colour(colours.fault_colour);
  replace_status_slot(screen, unit, text);
  screen.set_text_colour(colours.text_colour);
}

}  // namespace tarvok::screens
