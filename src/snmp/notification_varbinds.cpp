/*
 * Builds the values sent with a notification: the sequence number first, then cells under the
 * names the log table uses, so a manager can match them to the logged row.
 */
#include "snmp/notification_varbinds.h"

#include "snmp/mib_enumerations.h"
#include "snmp/path_table.h"

namespace tarvok::snmp {

std::vector<mib_entry> notification_varbinds(const notification& n) {
  using c = notification_column;
  std::vector<mib_entry> varbinds{{notification_sequence_oid(), gauge_value(n.number)}};
  auto add = [&](c column, mib_value value) {
    varbinds.push_back({cell_oid(branch::notification_log, column, {n.number}), std::move(value)});
  };
  if (const std::uint32_t device = device_index(n.device); device != 0) add(c::device, integer_value(device));
  if (!n.item.empty()) add(c::item, text_value(n.item));
  add(c::text, text_value(n.text));
  // Unit and mode are those kept in the notification, not the view's present ones; an item
  // "downlink" puts them under index 2.
  if (n.kind == notification_kind::path_switched) {
    const std::uint32_t path = path_index(n.item);
    varbinds.push_back({cell_oid(branch::paths, path_column::unit, {path}), integer_value(path_unit_number(n.path_unit))});
    varbinds.push_back({cell_oid(branch::paths, path_column::mode, {path}), integer_value(path_mode_number(n.path_mode))});
  }
  return varbinds;
}

}  // namespace tarvok::snmp
