#include "pages/device_page_keys.h"

#include <string>

#include "input/field_editing.h"
#include "input/field_selection.h"
#include "input/selected_field.h"
#include "devices/unit_slots.h"
#include "pages/field_programming.h"
#include "pages/read_only.h"
#include "platform/time/waiter.h"
#include "run/layer_contexts.h"
#include "run/session.h"
#include "state/field_entry.h"

namespace tarvok::pages {
namespace {

constexpr int backspace = 8;
constexpr int tab = 9;
constexpr int enter = 13;
constexpr int escape = 27;
constexpr int space = 32;

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Field moves wait for the edit to end.
void move_selection(const input::field_context& c, void (*move)(const input::field_context&)) {
  if (c.edit.edit_active) return;
  move(c);
  input::load_selected_field(c);
}

void cancel_field_edit(const input::field_context& c) {
  input::end_edit(c.edit);
  c.edit.edit_ptr = 0;
  const state::field_entry* entry = input::selected_field_entry(c);
  if (entry == nullptr) return;
  input::blank_field_head(c);
  const bool unavailable = c.pos.current_screen == screens::page_id::status && contains(entry->value, "/");
  input::write_field_text(c, entry->value, unavailable ? c.colours.heading_colour : c.colours.field_colour);
}

void cycle_field(run::session& m, const input::field_context& c) {
  if (contains(c.edit.edit_buffer, "N/A")) return;
  input::begin_edit(c.edit, c.pos.selected_unit);
  const run::page_description* page = run::page_shown(m);
  const std::optional<std::string> next =
      page->cycle != nullptr ? page->cycle(m, c.pos.selected_unit, c.pos.selected_field, input::typed_text(c.edit))
                             : std::nullopt;
  if (!next) {
    input::type_character(c, ' ');
    return;
  }
  c.edit.edit_buffer = next->substr(0, input::edit_buffer_capacity);
  c.screen.out_text(c.edit.edit_buffer);
  input::goto_field_start(c);
}

// Enter on a field that was not edited: "ERR" for the refusal wait, then the value again.
void refuse_unedited_field(run::session& m, const input::field_context& c) {
  input::load_selected_field(c);
  input::goto_field_start(c);
  const int unit = c.pos.selected_unit;
  const bool switch_field = c.redundant && unit == state::switch_unit;
  c.screen.out_text(switch_field ? "       " : "         ");
  input::write_field_text(c, "ERR", c.colours.fault_colour);
  platform::wait_ticks(m.platform.waiter, m.platform.timers, m.platform.clock,
                       static_cast<int>(devices::type_of(unit).refusal_ticks));
  input::blank_field_head(c);
  const bool unavailable = contains(c.edit.edit_buffer, "N/A");
  input::write_field_text(c, c.edit.edit_buffer, unavailable ? c.colours.heading_colour : c.colours.field_colour);
}

void press_enter(run::session& m, const input::field_context& c) {
  if (!c.edit.edit_active) {
    refuse_unedited_field(m, c);
    return;
  }
  input::merge_edit(c.edit);
  input::commit_edit(c);
  m.sched.request_screen = m.pos.current_screen;
  program_selected_field(m);
}

bool extended_key(const input::field_context& c, int code) {
  namespace scan = platform::scan;
  switch (code) {
    case scan::up: move_selection(c, input::previous_field); return true;
    case scan::down: move_selection(c, input::next_field); return true;
    case scan::left: input::cursor_left(c); return true;
    case scan::right: input::cursor_right(c); return true;
    case scan::home: move_selection(c, input::select_first_field); return true;
    default: return false;
  }
}

// Everything but moving starts an edit or programs a value.
bool refused_key(run::session& m, platform::dos_key key) {
  if (key.extended || key.code == escape || key.code == tab) return false;
  return refused_as_read_only(m, no_programming);
}

}  // namespace

bool device_page_keys(run::session& m, platform::dos_key key) {
  const input::field_context c = run::fields_of(m);
  if (key.extended) return extended_key(c, key.code);
  if (refused_key(m, key)) return true;
  switch (key.code) {
    case tab: move_selection(c, input::select_next_unit); break;
    case backspace: input::erase_before_cursor(c); break;
    case enter: press_enter(m, c); break;
    case escape: cancel_field_edit(c); break;
    case space:
      if (c.edit.edit_column == 1) cycle_field(m, c);
      else input::type_character(c, ' ');
      break;
    default: input::type_character(c, static_cast<char>(key.code)); break;
  }
  return true;
}

void cancel_edit(run::session& m) { cancel_field_edit(run::fields_of(m)); }

}  // namespace tarvok::pages
