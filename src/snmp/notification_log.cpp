/*
 * Turns view events into notifications and keeps the newest under consecutive numbers.
 * notification_of() leaves the number at 0, and notification_log::add() assigns it, so a
 * notification has its final number only in the entry add() returns.
 */
#include "snmp/notification_log.h"

#include <utility>

namespace tarvok::snmp {
namespace {

std::optional<notification_kind> kind_of(view::event_kind k) {
  switch (k) {
    case view::event_kind::fault: return notification_kind::fault;
    case view::event_kind::device_lost: return notification_kind::device_lost;
    case view::event_kind::device_answers: return notification_kind::device_answers;
    case view::event_kind::path_switched: return notification_kind::path_switched;
    case view::event_kind::port_lost: return notification_kind::port_lost;
    case view::event_kind::port_back: return notification_kind::port_back;
    // Other events yield nothing and so use up no number.
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<notification> notification_of(const view::event& e) {
  const std::optional<notification_kind> kind = kind_of(e.kind);
  if (!kind) return std::nullopt;
  notification n;
  n.event_number = e.sequence;
  n.kind = *kind;
  n.unix_ms = e.unix_ms;
  n.device = e.device;
  switch (*kind) {
    case notification_kind::fault:
      n.item = e.field;
      n.text = e.text;
      break;
    case notification_kind::path_switched:
      n.item = e.field;
      // For the path "uplink" this reads "uplink switched from unit A to unit B"; the event's own
      // text carries the mode instead.
      n.text = e.field + " switched from unit " + e.before + " to unit " + e.after;
      n.path_unit = e.after;
      n.path_mode = e.text;
      break;
    default:
      n.text = e.text;
      break;
  }
  return n;
}

const notification& notification_log::add(notification n) {
  // Replaces whatever number the caller's copy had.
  n.number = ++last_;
  entries_.push_back(std::move(n));
  while (entries_.size() > kept) entries_.pop_front();
  // Adding or dropping at a deque's ends leaves references to other elements valid, so this one
  // lasts until 1,000 newer entries push it out.
  return entries_.back();
}

}  // namespace tarvok::snmp
