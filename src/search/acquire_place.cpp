/*
 * Shows a search's state in the "Acquire Comm?" field of one device: the field's table entry gives
 * the row and column, and each write goes through one helper that blanks, writes and brings the
 * cursor back.
 */
#include "search/acquire_place.h"

#include "screens/text_drawing.h"
#include "state/field_tables.h"

namespace tarvok::search {
namespace {

// The same text is stored in the entry and drawn, trailing blank included.
constexpr std::string_view idle_choice = "NO ";
constexpr std::string_view place_blank = "       ";  // as wide as "WORKING"

state::field_entry& acquire_field(const search_context& c, int unit) {
  return c.devices.comm_fields[static_cast<std::size_t>(unit)][state::comm_acquire];
}

void cursor_to_place(const search_context& c, const state::field_entry& place) {
  c.screen.set_text_position(place.row, place.col);
}

void write_at_place_in(const search_context& c, int unit, std::string_view text, int colour) {
  const state::field_entry& place = acquire_field(c, unit);
  screens::write_value_at(c.screen, c.colours, place.row, place.col, text, colour, static_cast<int>(place_blank.size()));
  // Writing leaves the text position behind the text, so it is set back to the field's first
  // column.
  cursor_to_place(c, place);
}

}  // namespace

void write_at_place(const search_context& c, int unit, std::string_view text) {
  write_at_place_in(c, unit, text, c.colours.text_colour);
}

void show_idle_choice(const search_context& c, int unit, int colour) {
  acquire_field(c, unit).value = idle_choice;
  write_at_place_in(c, unit, idle_choice, colour);
}

void show_failed(const search_context& c, int unit) {
  state::field_entry& place = acquire_field(c, unit);
  // The entry never holds "FAILED".
  place.value = idle_choice;
  write_at_place_in(c, unit, "FAILED", c.colours.fault_colour);
}

}  // namespace tarvok::search
