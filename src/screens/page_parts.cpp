/*
 * Drawing steps that device pages combine: fixed texts, strokes, and field values with their
 * colour. The caller chooses the order and most colours; write_value also marks the entry as
 * shown, which lets a page skip it on a later pass.
 */
#include "screens/page_parts.h"

#include <array>
#include <string>

#include "screens/page_frame.h"

namespace tarvok::screens {
namespace {

constexpr std::array<placed_text, 5> not_in_use_notes{{
    {11, 8, "  REDUNDANT   "},
    {13, 8, "CONTROLLER NOT"},
    {15, 8, "   IN USE  "},
    {12, 59, "MVX-7700, UNIT B"},
    {14, 59, "   NOT IN USE"},
}};

}  // namespace

void write_placed(platform::Screen& screen, std::span<const placed_text> texts, int col_offset) {
  for (const auto& t : texts) write_at(screen, t.row, t.col + col_offset, t.text);
}

void write_not_in_use_notes(platform::Screen& screen) { write_placed(screen, not_in_use_notes); }

void draw_strokes(platform::Screen& screen, int colour, std::span<const stroke> strokes) {
  screen.set_colour(colour);
  for (const auto& s : strokes) {
    screen.move_to(s.x1, s.y);
    screen.line_to(s.x2, s.y);
  }
}

int value_colour_of(const state::unit_state& unit, const colour_set& colours, int own_colour) {
  return unit.values_stale ? colours.heading_colour : own_colour;
}

// The place is set twice because writing the blank moves the text position. A blank_width of 0
// erases nothing, which suits values of constant length. The colour passed in stays in force
// afterwards, so the caller has to set its own again.
void write_value(platform::Screen& screen, state::field_entry& entry, int blank_width, int colour) {
  write_at(screen, entry.row, entry.col, std::string(static_cast<std::size_t>(blank_width), ' '));
  screen.set_text_colour(colour);
  write_at(screen, entry.row, entry.col, entry.value);
  entry.shown = true;
}

selection select_first(platform::Screen& screen, const colour_set& colours, const state::field_entry& entry,
                       selection first) {
  screen.set_text_position(entry.row, entry.col);
  screen.set_text_colour(colours.text_colour);
  return first;
}

}  // namespace tarvok::screens
