// What happened to the installation, each event with its number: a new fault,
// a device lost and answering again, a path switched, a field's value
// changed, polling paused and resumed, the port lost and back, a command and
// its result. The log keeps the last events so that a face that missed some
// (a client reconnecting, a manager that lost a notification) can ask for
// what came after the last number it saw, or learn that it must read the
// state anew.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace tarvok::view {

enum class event_kind {
  fault,            // a fault item turned to fault: device, field (the item), text (its fault text)
  fault_changed,    // a fault item's other changes (cleared, ok, not available): before and after its state
  device_lost,      // device stopped answering
  device_answers,   // device answers again: text is its identity
  path_switched,    // field "uplink"/"downlink", before and after the unit ("A"/"B"), text the path's mode
  field_changed,    // device, field, before, after
  polling_paused,   // text: why
  polling_resumed,
  port_lost,        // text: the port's name
  port_back,
  command,          // an operator's command and its result: device, field, after (sent), text (the answer)
  notice,           // something a face should show: text
};

struct event {
  std::uint64_t sequence = 0;
  std::int64_t unix_ms = 0;
  event_kind kind = event_kind::notice;
  std::string device;  // slot: "switch", "A", "B"; empty for the installation as a whole
  std::string field;
  std::string before;
  std::string after;
  std::string text;
};

std::string_view event_kind_name(event_kind k);  // "fault", "device_lost", ..., as the faces write them

// The events of a run in order, the last `capacity` of them kept.
class event_log {
 public:
  static constexpr std::size_t default_capacity = 4096;
  explicit event_log(std::size_t capacity = default_capacity) : capacity_(capacity) {}

  // Numbers the event (one more than the last) and keeps it; returns its number.
  std::uint64_t append(event e);
  std::uint64_t last_sequence() const { return last_; }
  // The oldest number still kept; last_sequence() + 1 while none is.
  std::uint64_t first_kept() const { return last_ + 1 - events_.size(); }

  // Every event after `sequence`, oldest first; nullopt when some of them are
  // no longer kept (the reader must take the whole state anew). A number
  // ahead of the last (from an earlier run) reads as nothing kept, too.
  std::optional<std::vector<event>> since(std::uint64_t sequence) const;
  // The last `count` events at most, oldest first.
  std::vector<event> last(std::size_t count) const;

 private:
  std::size_t capacity_;
  std::uint64_t last_ = 0;
  std::deque<event> events_;
};

}  // namespace tarvok::view
