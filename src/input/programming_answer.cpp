/*
 * Takes the device's answer to a programming command from the response buffer to the field and the
 * screen. The value is cut out of the answer, the page shown judges it, and the field then gets
 * the new value or, after a timed notice, its old one. In each case the edit buffers are reloaded
 * from the field, and the command and answer are emptied before the outstanding mark is dropped.
 */
#include "input/programming_answer.h"

#include <algorithm>

#include "input/field_editing.h"
#include "input/field_selection.h"
#include "platform/time/waiter.h"
#include "run/monitor.h"
#include "run/selected_field.h"
#include "state/field_entry.h"

namespace tarvok::input {
namespace {

constexpr int refusal_ticks = 27;

bool contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

// The whole field is cleared, so a shorter text leaves no tail of the old one.
void blank_whole_field(run::monitor& m, int at_least) {
  const state::field_entry* entry = run::selected_field_entry(m);
  // `at_least` covers texts wider than the field: "LOCK" in a field 2 wide needs 4 blanks to
  // disappear. Without an entry it is the whole width.
  const int width = std::max(at_least, entry != nullptr ? entry->max_len : 0);
  goto_field_start(m);
  m.screen().out_text(std::string(static_cast<std::size_t>(width), ' '));
  goto_field_start(m);
}

void store_value(run::monitor& m, const std::string& value) {
  state::field_entry* entry = run::selected_field_entry(m);
  if (entry == nullptr) return;
  entry->value = value;
  entry->shown = false;
  blank_whole_field(m, 4);
  write_field_text(m, value, m.colours.field_colour);
}

void refuse(run::monitor& m) {
  const bool locked = m.devices.units[static_cast<std::size_t>(m.pos.selected_unit)].locked;
  const bool switch_field = m.redundant() && m.pos.selected_unit == state::switch_unit;
  blank_whole_field(m, locked || switch_field ? 7 : 9);
  write_field_text(m, locked ? "LOCK" : "ERR", m.colours.fault_colour);
  platform::wait_ticks(m.platform.waiter, m.platform.timers, m.platform.clock, refusal_ticks);
  blank_whole_field(m, 4);
  const std::string& old = m.edit.restore_value;
  // An old value with a slash, such as "N/A", returns in the heading colour unless the unit is
  // locked.
  const bool unavailable = !locked && contains(old, '/');
  write_field_text(m, old, unavailable ? m.colours.heading_colour : m.colours.field_colour);
  m.edit.edit_buffer = old;
  // The old value must be back in the field before the load below, which refills the edit buffers
  // from it.
  commit_edit(m);
  run::load_selected_field(m);
  goto_field_start(m);
}

}  // namespace

std::string answer_value(std::string_view answer) {
  const std::size_t underscore = answer.find('_');
  if (underscore == std::string_view::npos) return {};
  std::string_view value = answer.substr(underscore + 1);
  // For example "A_12.5" and a carriage return give "12.5"; without a carriage return the rest of
  // the answer is taken.
  value = value.substr(0, value.find('\r'));
  return std::string(value.substr(0, edit_buffer_capacity));
}

void take_programming_answer(run::monitor& m) {
  const std::string_view answer = m.link.response_buffer.view();
  std::string value = answer_value(answer);
  // Tested apart from the value, because an answer with nothing after its "_" also gives an empty
  // value, yet is still put to the page.
  const bool confirmed = answer.find('_') != std::string_view::npos;
  m.edit.edit_buffer = value;
  m.edit.edit_ptr = 0;
  const run::page_description* page = run::page_shown(m);
  const run::answer_verdict verdict = confirmed && page != nullptr && page->take_answer != nullptr
                                          ? page->take_answer(m, value)
                                          : run::answer_verdict::refuse;
  switch (verdict) {
    case run::answer_verdict::store: store_value(m, value); break;
    case run::answer_verdict::refuse: refuse(m); break;
    case run::answer_verdict::stored_by_page: break;
  }
  run::load_selected_field(m);
  m.link.command_frame.clear();
  m.link.response_buffer.clear();
  m.sched.poll_outstanding = false;
}

}  // namespace tarvok::input
