#include "pages/field_result.h"

#include <algorithm>
#include <string>

#include "input/field_editing.h"
#include "input/field_selection.h"
#include "input/selected_field.h"
#include "devices/unit_slots.h"
#include "state/field_entry.h"

namespace tarvok::pages {
namespace {

bool contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

// The whole field is cleared, so a shorter text leaves no tail of the old one.
void blank_whole_field(const input::field_context& c, int at_least) {
  const state::field_entry* entry = input::selected_field_entry(c);
  const int width = std::max(at_least, entry != nullptr ? entry->max_len : 0);
  input::goto_field_start(c);
  c.screen.out_text(std::string(static_cast<std::size_t>(width), ' '));
  input::goto_field_start(c);
}

void show_value(const input::field_context& c, const std::string& value) {
  blank_whole_field(c, 4);
  input::write_field_text(c, value, c.colours.field_colour);
}

void show_refusal(const input::field_context& c, const platform::tick_waiting& wait, bool locked) {
  const int unit = c.pos.selected_unit;
  const bool switch_field = c.redundant && unit == state::switch_unit;
  blank_whole_field(c, locked || switch_field ? 7 : 9);
  input::write_field_text(c, locked ? "LOCK" : "ERR", c.colours.fault_colour);
  platform::wait_ticks(wait, static_cast<int>(devices::type_of(unit).refusal_ticks));
  blank_whole_field(c, 4);
  const std::string& old = c.edit.restore_value;
  const bool unavailable = !locked && contains(old, '/');
  input::write_field_text(c, old, unavailable ? c.colours.heading_colour : c.colours.field_colour);
  input::goto_field_start(c);
}

}  // namespace

void show_field_result(const input::field_context& c, const platform::tick_waiting& wait, const commands::result& outcome) {
  c.edit.edit_ptr = 0;
  switch (outcome.how) {
    case commands::outcome::confirmed: show_value(c, outcome.value); break;
    case commands::outcome::refused:
    case commands::outcome::locked: show_refusal(c, wait, outcome.how == commands::outcome::locked); break;
    case commands::outcome::no_answer:
    case commands::outcome::not_sent: break;
  }
  input::load_selected_field(c);
}

}  // namespace tarvok::pages
