// Where everything of TARVOK-MIB sits: the enterprise number (written here
// once), the branches, every table's columns and the notifications. The MIB
// file (mib/TARVOK-MIB.txt) follows these numbers; a change here is a change
// there.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace tarvok::snmp {

using oid_path = std::vector<std::uint32_t>;

// The number IANA keeps for documentation and examples (RFC 5612), until the
// project has one of its own.
inline constexpr std::uint32_t enterprise_number = 32473;

// tarvokMIB's own arcs: notifications under .0, objects under .1.
enum class branch : std::uint32_t {
  installation = 1,
  devices = 2,
  fields = 3,
  fault_items = 4,
  paths = 5,
  stored_faults = 6,
  notification_log = 7,
  notification_objects = 8,
};

enum class installation_scalar : std::uint32_t {
  version = 1,
  start_time = 2,
  redundant = 3,
  baud_rate = 4,
  parity = 5,
  port_name = 6,
  port_up = 7,
  polling = 8,
  polling_pause = 9,
  polling_pause_text = 10,
  event_number = 11,
  frames_sent = 12,
  answers_received = 13,
  timeouts = 14,
  faults_logged = 15,
  stored_faults = 16,
  last_notification = 17,
};

// Column 1 of every table is its (not readable) index.
enum class device_column : std::uint32_t {
  name = 2, type, address, answering, stale, duplicate_address, identity, status_text, last_answer
};
enum class field_column : std::uint32_t { name = 2, page, label, text, meaning, number, number_units, settable };
enum class fault_item_column : std::uint32_t { name = 2, text, state };
enum class path_column : std::uint32_t { name = 2, unit, mode };
enum class stored_fault_column : std::uint32_t { time = 2, device, equipment, item, text };
enum class notification_column : std::uint32_t { kind = 2, time, device, item, text, event_number };

// The notification types, tarvokNotifications.N; also the log's kind column.
enum class notification_kind : std::uint32_t {
  fault = 1, device_lost, device_answers, path_switched, port_lost, port_back
};

// enterprises.32473.1
oid_path tarvok_root();
// An installation scalar's instance: tarvokInstallation.N.0
oid_path scalar_oid(installation_scalar s);
// A table cell: tarvokObjects.<table>.1.<column>.<index...>
oid_path cell_oid(branch table, std::uint32_t column, std::initializer_list<std::uint32_t> index);
// tarvokNotifications.N
oid_path notification_oid(notification_kind k);
// The sequence number every notification carries: tarvokNotificationSequence.0
oid_path notification_sequence_oid();

// The device index of a slot ("switch" 1, "A" 2, "B" 3); 0 for anything else.
std::uint32_t device_index(std::string_view slot);

template <typename Column>
oid_path cell_oid(branch table, Column column, std::initializer_list<std::uint32_t> index) {
  return cell_oid(table, static_cast<std::uint32_t>(column), index);
}

}  // namespace tarvok::snmp
