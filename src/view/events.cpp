#include "view/events.h"

#include <utility>

namespace tarvok::view {

std::string_view event_kind_name(event_kind k) {
  switch (k) {
    case event_kind::fault: return "fault";
    case event_kind::fault_changed: return "fault_changed";
    case event_kind::device_lost: return "device_lost";
    case event_kind::device_answers: return "device_answers";
    case event_kind::path_switched: return "path_switched";
    case event_kind::field_changed: return "field_changed";
    case event_kind::polling_paused: return "polling_paused";
    case event_kind::polling_resumed: return "polling_resumed";
    case event_kind::port_lost: return "port_lost";
    case event_kind::port_back: return "port_back";
    case event_kind::command: return "command";
    case event_kind::notice: return "notice";
  }
  return "notice";
}

std::uint64_t event_log::append(event e) {
  e.sequence = ++last_;
  events_.push_back(std::move(e));
  while (events_.size() > capacity_) events_.pop_front();
  return last_;
}

std::optional<std::vector<event>> event_log::since(std::uint64_t sequence) const {
  if (sequence > last_) return std::nullopt;
  if (sequence + 1 < first_kept()) return std::nullopt;
  std::vector<event> after;
  after.reserve(last_ - sequence);
  for (const event& e : events_) {
    if (e.sequence > sequence) after.push_back(e);
  }
  return after;
}

std::vector<event> event_log::last(std::size_t count) const {
  const std::size_t n = count < events_.size() ? count : events_.size();
  return {events_.end() - static_cast<std::ptrdiff_t>(n), events_.end()};
}

}  // namespace tarvok::view
