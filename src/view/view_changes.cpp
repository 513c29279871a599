#include "view/view_changes.h"

namespace tarvok::view {
namespace {

struct recorder {
  event_log& log;
  std::int64_t unix_ms;
  std::size_t count = 0;

  void add(event_kind kind, std::string device, std::string field, std::string before, std::string after,
           std::string text) {
    log.append({0, unix_ms, kind, std::move(device), std::move(field), std::move(before), std::move(after),
                std::move(text)});
    ++count;
  }
};

void port_changes(recorder& r, const installation_view& a, const installation_view& b) {
  if (a.port.up == b.port.up) return;
  r.add(b.port.up ? event_kind::port_back : event_kind::port_lost, "", "", "", "", b.port.name);
}

void polling_changes(recorder& r, const installation_view& a, const installation_view& b) {
  if (a.polling.runs == b.polling.runs && a.polling.why_not == b.polling.why_not) return;
  if (b.polling.runs) {
    r.add(event_kind::polling_resumed, "", "", "", "", "");
  } else {
    r.add(event_kind::polling_paused, "", "", std::string(pause_reason_name(a.polling.why_not)),
          std::string(pause_reason_name(b.polling.why_not)), b.polling.text);
  }
}

void field_changes(recorder& r, const device_view& a, const device_view& b) {
  for (const field_view& f : b.fields) {
    const field_view* was = find_field(a, f.name);
    if (was == nullptr || was->text == f.text) continue;
    r.add(event_kind::field_changed, b.slot, f.name, was->text, f.text, "");
  }
}

const fault_item_view* find_item(const device_view& d, const std::string& item) {
  for (const fault_item_view& f : d.faults) {
    if (f.item == item) return &f;
  }
  return nullptr;
}

void fault_changes(recorder& r, const device_view& a, const device_view& b) {
  for (const fault_item_view& f : b.faults) {
    const fault_item_view* was = find_item(a, f.item);
    if (was == nullptr || was->state == f.state) continue;
    const event_kind kind = f.state == meaning::fault ? event_kind::fault : event_kind::fault_changed;
    r.add(kind, b.slot, f.item, std::string(meaning_name(was->state)), std::string(meaning_name(f.state)), f.text);
  }
}

void device_changes(recorder& r, const device_view& a, const device_view& b) {
  if (a.answering != b.answering) {
    r.add(b.answering ? event_kind::device_answers : event_kind::device_lost, b.slot, "", a.status_text,
          b.status_text, b.answering ? b.identity : b.status_text);
  }
  field_changes(r, a, b);
  fault_changes(r, a, b);
}

void path_changes(recorder& r, const installation_view& a, const installation_view& b) {
  for (const path_view& p : b.paths) {
    for (const path_view& q : a.paths) {
      if (q.name != p.name || q.unit == p.unit || q.unit.empty() || p.unit.empty()) continue;
      r.add(event_kind::path_switched, "switch", p.name, q.unit, p.unit, p.mode);
    }
  }
}

}  // namespace

std::size_t record_changes(const installation_view& before, const installation_view& after, std::int64_t unix_ms,
                           event_log& log) {
  recorder r{log, unix_ms};
  port_changes(r, before, after);
  polling_changes(r, before, after);
  for (const device_view& d : after.devices) {
    if (const device_view* was = find_device(before, d.slot)) device_changes(r, *was, d);
  }
  path_changes(r, before, after);
  return r.count;
}

}  // namespace tarvok::view
