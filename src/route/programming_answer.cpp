/*
 * Settles a programming command: the value is cut from the answer, put in the edit buffer and
 * judged, then stored or refused. The selected field is reloaded and the exchange closed only
 * after that, so poll_outstanding is left as it was throughout a refusal's wait.
 */
#include "route/programming_answer.h"

#include <algorithm>

#include "input/field_editing.h"
#include "input/field_selection.h"
#include "input/selected_field.h"
#include "link/device_types.h"
#include "state/field_entry.h"

namespace tarvok::route {
namespace {

bool contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

// The whole field is cleared, so a shorter text leaves no tail of the old one.
void blank_whole_field(const input::field_context& c, int at_least) {
  // Without an entry for the selected field, at_least alone sets the width.
  const state::field_entry* entry = input::selected_field_entry(c);
  const int width = std::max(at_least, entry != nullptr ? entry->max_len : 0);
  input::goto_field_start(c);
  c.screen.out_text(std::string(static_cast<std::size_t>(width), ' '));
  input::goto_field_start(c);
}

void store_value(const input::field_context& c, const std::string& value) {
  state::field_entry* entry = input::selected_field_entry(c);
  if (entry == nullptr) return;
  entry->value = value;
  entry->shown = false;
  blank_whole_field(c, 4);
  input::write_field_text(c, value, c.colours.field_colour);
}

void refuse(const input::field_context& c, const wait_services& wait) {
  const int unit = c.pos.selected_unit;
  const bool locked = c.devices.units[static_cast<std::size_t>(unit)].locked;
  const bool switch_field = c.redundant && unit == state::switch_unit;
  blank_whole_field(c, locked || switch_field ? 7 : 9);
  input::write_field_text(c, locked ? "LOCK" : "ERR", c.colours.fault_colour);
  // Blocks here while the refusal word stays on the screen; the old value is drawn only after the
  // wait.
  platform::wait_ticks(wait.waiter, wait.timers, wait.clock, static_cast<int>(link::device_type_of(unit).refusal_ticks));
  blank_whole_field(c, 4);
  const std::string& old = c.edit.restore_value;
  // An old value containing a slash returns in the heading colour, unless the unit is locked.
  const bool unavailable = !locked && contains(old, '/');
  input::write_field_text(c, old, unavailable ? c.colours.heading_colour : c.colours.field_colour);
  // Replaces the refused text that take_programming_answer left in the buffer, so that commit_edit
  // finds the old value there.
  c.edit.edit_buffer = old;
  input::commit_edit(c);
  input::load_selected_field(c);
  input::goto_field_start(c);
}

}  // namespace

std::string answer_value(std::string_view answer) {
  const std::size_t underscore = answer.find('_');
  if (underscore == std::string_view::npos) return {};
  std::string_view value = answer.substr(underscore + 1);
  // Without a carriage return, find gives npos and the whole rest is kept. "X_12.5\r\n" yields
  // "12.5".
  value = value.substr(0, value.find('\r'));
  return std::string(value.substr(0, input::edit_buffer_capacity));
}

void take_programming_answer(const programming_answer_road& road) {
  const input::field_context& c = road.field;
  const std::string_view answer = road.link.response_buffer.view();
  std::string value = answer_value(answer);
  // Tested apart from the value, because an answer ending in "_" is confirmed with an empty value,
  // which still goes to the judge.
  const bool confirmed = answer.find('_') != std::string_view::npos;
  c.edit.edit_buffer = value;
  c.edit.edit_ptr = 0;
  // The judge takes the value by reference, so store_value below shows and keeps whatever text the
  // judge left in it.
  const answer_verdict verdict = confirmed && road.judge ? road.judge(value) : answer_verdict::refuse;
  switch (verdict) {
    case answer_verdict::store: store_value(c, value); break;
    case answer_verdict::refuse: refuse(c, road.wait); break;
    case answer_verdict::stored_by_page: break;
  }
  input::load_selected_field(c);
  road.link.command_frame.clear();
  road.link.response_buffer.clear();
  road.sched.poll_outstanding = false;
}

}  // namespace tarvok::route
