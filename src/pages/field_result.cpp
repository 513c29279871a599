#include "pages/field_result.h"

#include <algorithm>
#include <string>

#include "devices/unit_slots.h"
#include "input/field_editing.h"
#include "input/field_selection.h"
#include "input/selected_field.h"
#include "screens/field_drawing.h"
#include "state/field_entry.h"

namespace tarvok::pages {
namespace {

// The whole field is cleared, so a shorter text leaves no tail of the old one.
void blank_whole_field(const input::field_context& c, int at_least) {
  const state::field_entry* entry = input::selected_field_entry(c);
  input::blank_field(c, std::max(at_least, entry != nullptr ? entry->max_len : 0));
}

void show_value(const input::field_context& c, const std::string& value) {
  blank_whole_field(c, 4);
  input::write_field_text(c, value, c.colours.field_colour);
}

}  // namespace

void show_refusal(const input::field_context& c, const platform::tick_waiting& wait, std::string_view refusal,
                  std::string_view value, bool unavailable_shows) {
  const int unit = c.pos.selected_unit;
  const bool switch_field = c.redundant && unit == state::switch_unit;
  blank_whole_field(c, refusal == "LOCK" || switch_field ? 7 : 9);
  input::write_field_text(c, refusal, c.colours.fault_colour);
  platform::wait_ticks(wait, static_cast<int>(devices::type_of(unit).refusal_ticks));
  blank_whole_field(c, 4);
  const int own = c.colours.field_colour;
  input::write_field_text(c, value, unavailable_shows ? screens::unavailable_or(c.colours, value, own) : own);
}

void show_field_result(const input::field_context& c, const platform::tick_waiting& wait, const commands::result& outcome) {
  c.edit.edit_ptr = 0;
  switch (outcome.how) {
    case commands::outcome::confirmed: show_value(c, outcome.value); break;
    case commands::outcome::refused: show_refusal(c, wait, "ERR", c.edit.restore_value, true); break;
    case commands::outcome::locked: show_refusal(c, wait, "LOCK", c.edit.restore_value, false); break;
    case commands::outcome::no_answer:
    case commands::outcome::not_sent: break;
  }
  input::load_selected_field(c);
}

}  // namespace tarvok::pages
