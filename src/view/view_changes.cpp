/*
 * Turns before-and-after pieces of the view into events. Some methods compare the pair themselves
 * and stay silent when nothing that matters differs; the others take the caller's word that
 * something changed. Both kinds end in add, the one place that counts and logs.
 */
#include "view/view_changes.h"

namespace tarvok::view {

void change_recorder::add(event_kind kind, std::string device, std::string field, std::string before,
                          std::string after, std::string text) {
  // Counted before the log is looked at, so a recorder without a log still gives the right count.
  ++count_;
  if (log_ == nullptr) return;
  log_->append({0, unix_ms_, kind, std::move(device), std::move(field), std::move(before), std::move(after),
                std::move(text)});
}

void change_recorder::port(const port_view& before, const port_view& after) {
  // Only `up` decides: a new port name with `up` unchanged makes no event.
  if (before.up == after.up) return;
  add(after.up ? event_kind::port_back : event_kind::port_lost, "", "", "", "", after.name);
}

void change_recorder::polling(const polling_view& before, const polling_view& after) {
  // A new reason while polling stays paused is an event too, carrying the old reason and the new
  // one.
  if (before.runs == after.runs && before.why_not == after.why_not) return;
  if (after.runs) {
    add(event_kind::polling_resumed, "", "", "", "", "");
  } else {
    add(event_kind::polling_paused, "", "", std::string(pause_reason_name(before.why_not)),
        std::string(pause_reason_name(after.why_not)), after.text);
  }
}

void change_recorder::answering(const device_view& device, bool answering, const std::string& status_before) {
  add(answering ? event_kind::device_answers : event_kind::device_lost, device.slot, "", status_before,
      device.status_text, answering ? device.identity : device.status_text);
}

void change_recorder::field(const std::string& slot, const std::string& name, std::string_view before,
                            std::string_view after) {
  add(event_kind::field_changed, slot, name, std::string(before), std::string(after), "");
}

void change_recorder::fault_item(const std::string& slot, const fault_item_view& item, meaning before) {
  const event_kind kind = item.state == meaning::fault ? event_kind::fault : event_kind::fault_changed;
  add(kind, slot, item.item, std::string(meaning_name(before)), std::string(meaning_name(item.state)), item.text);
}

void change_recorder::path(const path_view& before, const path_view& after) {
  // An empty unit on either side is no switch: from "" to "A" is silent, from "A" to "B" is
  // logged.
  if (before.unit == after.unit || before.unit.empty() || after.unit.empty()) return;
  add(event_kind::path_switched, "switch", after.name, before.unit, after.unit, after.mode);
}

}  // namespace tarvok::view
