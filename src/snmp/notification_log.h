// What the subagent has told the manager, numbered 1, 2, 3, ... with no gap:
// a manager that finds a number missing among the notifications it received
// reads what it missed from tarvokNotificationLogTable, which keeps the last
// 1,000.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "snmp/oid_layout.h"
#include "view/events.h"

namespace tarvok::snmp {

struct notification {
  std::uint32_t number = 0;        // given by the log
  std::uint64_t event_number = 0;  // the view's event it tells of
  notification_kind kind = notification_kind::fault;
  std::int64_t unix_ms = 0;
  std::string device;  // the slot ("switch", "A", "B"); empty for the port
  std::string item;    // the fault item ("HPA") or the path ("uplink"); empty for the others
  std::string text;    // the fault text, the device's status or identity, the port's name, the switch-over
  std::string path_unit;  // a path switched: the unit now on line ("A", "B") and the path's mode
  std::string path_mode;
};

// The notification an event makes (a new fault, a device lost or answering
// again, a path switched, the port lost or back); nothing for the others.
std::optional<notification> notification_of(const view::event& e);

class notification_log {
 public:
  static constexpr std::size_t kept = 1000;

  // Numbers it (one more than the last) and keeps it; returns it as kept.
  const notification& add(notification n);
  std::uint32_t last_number() const { return last_; }
  const std::deque<notification>& entries() const { return entries_; }  // oldest first

 private:
  std::uint32_t last_ = 0;
  std::deque<notification> entries_;
};

}  // namespace tarvok::snmp
