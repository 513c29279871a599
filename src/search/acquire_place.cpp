#include "search/acquire_place.h"

#include "run/monitor.h"
#include "screens/page_frame.h"
#include "state/field_tables.h"

namespace tarvok::search {
namespace {

constexpr std::string_view idle_choice = "NO ";
constexpr std::string_view place_blank = "       ";  // as wide as "WORKING"

state::field_entry& acquire_field(run::monitor& m, int unit) {
  return m.devices.comm_fields[static_cast<std::size_t>(unit)][state::comm_acquire];
}

void cursor_to_place(run::monitor& m, const state::field_entry& place) {
  m.screen().set_text_position(place.row, place.col);
}

}  // namespace

void write_at_place(run::monitor& m, int unit, std::string_view text) {
  const state::field_entry& place = acquire_field(m, unit);
  screens::write_at(m.screen(), place.row, place.col, place_blank);
  screens::write_at(m.screen(), place.row, place.col, text);
  cursor_to_place(m, place);
}

void show_idle_choice(run::monitor& m, int unit, int colour) {
  acquire_field(m, unit).value = idle_choice;
  m.screen().set_text_colour(colour);
  write_at_place(m, unit, idle_choice);
  m.screen().set_text_colour(m.colours.text_colour);
}

void show_failed(run::monitor& m, int unit) {
  state::field_entry& place = acquire_field(m, unit);
  place.value = idle_choice;
  m.screen().set_text_colour(m.colours.field_colour);
  write_at_place(m, unit, "");
  m.screen().set_text_colour(m.colours.fault_colour);
  write_at_place(m, unit, "FAILED");
  m.screen().set_text_colour(m.colours.text_colour);
}

}  // namespace tarvok::search
