/*
 * Stores events under rising numbers and finds them again by number. append numbers each event and
 * drops the oldest ones beyond the capacity, so the kept numbers form one unbroken run from
 * first_kept() to last_. since and find rely on that run: they turn a number into a deque position
 * by subtracting first_kept(), without a search.
 */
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
  // With 5, 6 and 7 kept, since(4) returns all three and since(7) an empty vector, but since(3)
  // returns nothing because event 4 is gone.
  if (sequence + 1 < first_kept()) return std::nullopt;
  // Numbers run without a gap: the one after `sequence` sits at a known place.
  const auto from = events_.begin() + static_cast<std::ptrdiff_t>(sequence + 1 - first_kept());
  return std::vector<event>(from, events_.end());
}

std::vector<event> event_log::last(std::size_t count) const {
  const std::size_t n = count < events_.size() ? count : events_.size();
  return {events_.end() - static_cast<std::ptrdiff_t>(n), events_.end()};
}

// The pointer refers into the deque; it holds until an append drops that event.
const event* event_log::find(std::uint64_t sequence) const {
  if (sequence < first_kept() || sequence > last_) return nullptr;
  return &events_[static_cast<std::size_t>(sequence - first_kept())];
}

}  // namespace tarvok::view
