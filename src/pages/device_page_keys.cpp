#include "pages/device_page_keys.h"

#include <string>

#include "input/field_editing.h"
#include "input/field_selection.h"
#include "input/selected_field.h"
#include "devices/unit_slots.h"
#include "pages/field_programming.h"
#include "commands/traffic_warnings.h"
#include "pages/field_result.h"
#include "screens/message_line.h"
#include "screens/field_drawing.h"
#include "pages/read_only.h"
#include "platform/time/waiter.h"
#include "run/page.h"
#include "state/field_entry.h"

namespace tarvok::pages {
namespace {

namespace key = platform::key;

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Field moves wait for the edit to end.
void move_selection(const input::field_context& c, void (*move)(const input::field_context&)) {
  // A move during an edit is dropped without a message; extended_key still reports the key as
  // handled.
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
  const int own = c.colours.field_colour;
  const bool status_page = c.pos.current_screen == screens::page_id::status;
  input::write_field_text(c, entry->value, status_page ? screens::unavailable_or(c.colours, entry->value, own) : own);
}

void cycle_field(const input::field_context& c, run::choice_cycle cycle) {
  if (contains(c.edit.edit_buffer, "N/A")) return;
  input::begin_edit(c.edit, c.pos.selected_unit);
  const std::optional<std::string> next =
      cycle != nullptr ? cycle(c, c.pos.selected_unit, c.pos.selected_field, input::typed_text(c.edit)) : std::nullopt;
  if (!next) {
    input::type_character(c, ' ');
    return;
  }
  c.edit.edit_buffer = next->substr(0, input::edit_buffer_capacity);
  screens::echo_at_cursor(c.screen, c.edit.edit_buffer);
  input::goto_field_start(c);
}

// Enter on a field that was not edited: "ERR" for the refusal wait, then the value again.
void refuse_unedited_field(const run::page_parts& p, const input::field_context& c) {
  input::load_selected_field(c);
  show_refusal(c, p.wait, "ERR", c.edit.edit_buffer, true);
}

// A value that takes traffic down goes out on the second Enter only; row 25
// says what it will do. Until then the field's table keeps the old value.
bool asks_again(const run::page_parts& p, const input::field_context& c) {
  state::field_entry* entry = input::selected_field_entry(c);
  if (entry == nullptr) return false;
  const std::string value = entry->value;
  const int unit = c.pos.selected_unit;
  const auto words = commands::traffic_warning(p.view, devices::slot_of(unit).slot, entry->name, value);
  input::second_word& asked = c.edit.asked;
  const bool asked_before = asked.asked && asked.unit == unit && asked.field == c.pos.selected_field && asked.value == value;
  if (!words || asked_before) {
    asked = {};
    screens::set_message(c.screen, c.colours, p.notices.line, screens::message_source::confirmation, "");
    return false;
  }
  asked = {true, unit, c.pos.selected_field, value};
  entry->value = c.edit.restore_value;
  input::goto_field_start(c);
  screens::set_message(c.screen, c.colours, p.notices.line, screens::message_source::confirmation,
                       *words + "\nEnter again to program, Esc to keep");
  return true;
}

void press_enter(const run::page_parts& p, const input::field_context& c) {
  if (!c.edit.edit_active) {
    refuse_unedited_field(p, c);
    return;
  }
  input::merge_edit(c.edit);
  input::commit_edit(c);
  if (asks_again(p, c)) return;
  program_selected_field(p);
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
bool refused_key(const run::page_parts& p, platform::dos_key key) {
  if (key.extended || key.code == key::escape_code || key.code == key::tab_code) return false;
  return refused_as_read_only(p, no_programming);
}

}  // namespace

bool device_page_keys(const run::page_parts& p, platform::dos_key key) {
  const input::field_context& c = p.fields;
  if (key.extended) return extended_key(c, key.code);
  if (refused_key(p, key)) return true;
  switch (key.code) {
    case key::tab_code: move_selection(c, input::select_next_unit); break;
    case key::backspace_code: input::erase_before_cursor(c); break;
    case key::enter_code: press_enter(p, c); break;
    case key::escape_code: cancel_field_edit(c); break;
    case key::space_code:
      if (c.edit.edit_column == 1) cycle_field(c, p.cycle);
      else input::type_character(c, ' ');
      break;
    default: input::type_character(c, static_cast<char>(key.code)); break;
  }
  return true;
}

void cancel_edit(const input::field_context& c) { cancel_field_edit(c); }

}  // namespace tarvok::pages
