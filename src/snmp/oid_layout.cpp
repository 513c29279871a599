/*
 * Composes object names by adding arcs to one root: objects go under arc 1 and notification types
 * under arc 0, so the two never collide.
 */
#include "snmp/oid_layout.h"

namespace tarvok::snmp {
namespace {

constexpr std::uint32_t notifications_arc = 0;
constexpr std::uint32_t objects_arc = 1;
constexpr std::uint32_t entry_arc = 1;

oid_path objects(std::initializer_list<std::uint32_t> arcs) {
  oid_path path = tarvok_root();
  path.push_back(objects_arc);
  path.insert(path.end(), arcs);
  return path;
}

}  // namespace

oid_path tarvok_root() { return {1, 3, 6, 1, 4, 1, enterprise_number, 1}; }

oid_path scalar_oid(installation_scalar s) {
  return objects({static_cast<std::uint32_t>(branch::installation), static_cast<std::uint32_t>(s), 0});
}

// The text cell (column 6) of notification 12 is the root followed by 1, 7, 1, 6, 12: objects,
// table, entry, column, index.
oid_path cell_oid(branch table, std::uint32_t column, std::initializer_list<std::uint32_t> index) {
  oid_path path = objects({static_cast<std::uint32_t>(table), entry_arc, column});
  path.insert(path.end(), index);
  return path;
}

oid_path notification_oid(notification_kind k) {
  oid_path path = tarvok_root();
  path.push_back(notifications_arc);
  path.push_back(static_cast<std::uint32_t>(k));
  return path;
}

oid_path notification_sequence_oid() { return objects({static_cast<std::uint32_t>(branch::notification_objects), 1, 0}); }

// The match is exact and case-sensitive. Indexes start at 1, which leaves 0 free for callers to
// test as no device.
std::uint32_t device_index(std::string_view slot) {
  if (slot == "switch") return 1;
  if (slot == "A") return 2;
  if (slot == "B") return 3;
  return 0;
}

}  // namespace tarvok::snmp
