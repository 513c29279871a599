/*
 * Shows how a search stands in the acquire field of a unit's communication entries. Text written
 * here passes through write_at_place, which blanks the place first and leaves the cursor at its
 * start; the two functions after it pick the colours and put text_colour back at the end.
 */
#include "search/acquire_place.h"

#include "screens/page_frame.h"
#include "state/field_tables.h"

namespace tarvok::search {
namespace {

constexpr std::string_view idle_choice = "NO ";
constexpr std::string_view place_blank = "       ";  // as wide as "WORKING"

state::field_entry& acquire_field(const search_context& c, int unit) {
  return c.devices.comm_fields[static_cast<std::size_t>(unit)][state::comm_acquire];
}

void cursor_to_place(const search_context& c, const state::field_entry& place) {
  c.screen.set_text_position(place.row, place.col);
}

}  // namespace

void write_at_place(const search_context& c, int unit, std::string_view text) {
  const state::field_entry& place = acquire_field(c, unit);
  // Without the blank, "FAILED" written over "WORKING" would leave the final G standing.
  screens::write_at(c.screen, place.row, place.col, place_blank);
  screens::write_at(c.screen, place.row, place.col, text);
  cursor_to_place(c, place);
}

void show_idle_choice(const search_context& c, int unit, int colour) {
  acquire_field(c, unit).value = idle_choice;
  c.screen.set_text_colour(colour);
  write_at_place(c, unit, idle_choice);
  c.screen.set_text_colour(c.colours.text_colour);
}

void show_failed(const search_context& c, int unit) {
  state::field_entry& place = acquire_field(c, unit);
  // The stored value goes back to the idle choice, so "FAILED" stands on the screen alone and not
  // in the entry.
  place.value = idle_choice;
  c.screen.set_text_colour(c.colours.field_colour);
  write_at_place(c, unit, "");
  c.screen.set_text_colour(c.colours.fault_colour);
  write_at_place(c, unit, "FAILED");
  c.screen.set_text_colour(c.colours.text_colour);
}

}  // namespace tarvok::search
