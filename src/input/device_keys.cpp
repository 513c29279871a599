/*
 * Acts on the operator's keys on a device page, where the edit state decides what some of them
 * mean. Space cycles the value at the first column and is typed elsewhere; Enter programs an
 * edited field but answers ERR on an unedited one. Field moves are ignored during an edit, so it
 * has to end first.
 */
#include "input/device_keys.h"

#include <string>

#include "input/field_editing.h"
#include "input/field_selection.h"
#include "input/programming.h"
#include "platform/time/waiter.h"
#include "run/monitor.h"
#include "run/selected_field.h"
#include "state/field_entry.h"

namespace tarvok::input {
namespace {

constexpr int backspace = 8;
constexpr int tab = 9;
constexpr int enter = 13;
constexpr int escape = 27;
constexpr int space = 32;
constexpr int refusal_ticks = 27;

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Field moves wait for the edit to end.
void move_selection(run::monitor& m, void (*move)(run::monitor&)) {
  if (m.edit.edit_active) return;
  move(m);
  run::load_selected_field(m);
}

void cancel_edit(run::monitor& m) {
  // The edit ends before the entry is looked up, so Escape leaves it even where no entry is
  // selected. The value shown again comes from the entry, which this path has not changed.
  end_edit(m);
  m.edit.edit_ptr = 0;
  const state::field_entry* entry = run::selected_field_entry(m);
  if (entry == nullptr) return;
  blank_field_head(m);
  const bool unavailable = m.pos.current_screen == run::page_id::status && contains(entry->value, "/");
  write_field_text(m, entry->value, unavailable ? m.colours.heading_colour : m.colours.field_colour);
}

void cycle_field(run::monitor& m) {
  if (contains(m.edit.edit_buffer, "N/A")) return;
  begin_edit(m);
  const run::page_description* page = run::page_shown(m);
  // The cycle starts from the text as typed so far, not from the stored value. Without a cycle
  // function or a next value, Space is typed as a blank.
  const std::optional<std::string> next =
      page->cycle != nullptr ? page->cycle(m, m.pos.selected_unit, m.pos.selected_field, typed_text(m.edit))
                             : std::nullopt;
  if (!next) {
    type_character(m, ' ');
    return;
  }
  m.edit.edit_buffer = next->substr(0, edit_buffer_capacity);
  m.screen().out_text(m.edit.edit_buffer);
  goto_field_start(m);
}

void press_enter(run::monitor& m) {
  if (!m.edit.edit_active) {
    refuse_unedited_field(m);
    return;
  }
  // The order matters: the merge completes the typed text from the saved value, the commit stores
  // the result in the entry, and only then is the field programmed.
  merge_edit(m.edit);
  commit_edit(m);
  m.sched.request_screen = m.pos.current_screen;
  program_selected_field(m);
}

bool extended_key(run::monitor& m, int code) {
  namespace scan = platform::scan;
  switch (code) {
    case scan::up: move_selection(m, previous_field); return true;
    case scan::down: move_selection(m, next_field); return true;
    case scan::left: cursor_left(m); return true;
    case scan::right: cursor_right(m); return true;
    case scan::home: move_selection(m, select_first_field); return true;
    default: return false;
  }
}

}  // namespace

void refuse_unedited_field(run::monitor& m) {
  // Loaded first because the value written back after the wait is taken from edit_buffer.
  run::load_selected_field(m);
  goto_field_start(m);
  const bool switch_field = m.redundant() && m.pos.selected_unit == state::switch_unit;
  // Clears the old value before "ERR" is drawn; the switch unit's field in a redundant set-up is
  // cleared over 7 columns instead of 9.
  m.screen().out_text(switch_field ? "       " : "         ");
  write_field_text(m, "ERR", m.colours.fault_colour);
  platform::wait_ticks(m.platform.waiter, m.platform.timers, m.platform.clock, refusal_ticks);
  blank_field_head(m);
  const bool unavailable = contains(m.edit.edit_buffer, "N/A");
  write_field_text(m, m.edit.edit_buffer, unavailable ? m.colours.heading_colour : m.colours.field_colour);
}

bool device_page_keys(run::monitor& m, platform::dos_key key) {
  // Extended keys are sorted out first because DOS scan codes share numbers with characters: Up is
  // 72, which is also 'H'. An extended key not handled here returns false, while a plain key
  // always counts as handled.
  if (key.extended) return extended_key(m, key.code);
  switch (key.code) {
    case tab: move_selection(m, select_next_unit); break;
    case backspace: erase_before_cursor(m); break;
    case enter: press_enter(m); break;
    case escape: cancel_edit(m); break;
    case space:
      if (m.edit.edit_column == 1) cycle_field(m);
      else type_character(m, ' ');
      break;
    default: type_character(m, static_cast<char>(key.code)); break;
  }
  return true;
}

}  // namespace tarvok::input
