/*
 * Turns log entries into table cells indexed by the notification's own number, not by its place in
 * the log, so rows removed or added around it leave its cell names alone.
 */
#include "snmp/notification_log_table.h"

#include "view/time_text.h"

namespace tarvok::snmp {

std::vector<mib_entry> notification_cells(const notification& n) {
  using c = notification_column;
  std::vector<mib_entry> cells;
  auto add = [&](c column, mib_value value) {
    cells.push_back({cell_oid(branch::notification_log, column, {n.number}), std::move(value)});
  };
  add(c::kind, integer_value(static_cast<std::int64_t>(n.kind)));
  add(c::time, text_value(view::iso8601_local(n.unix_ms)));
  // Any slot but "switch", "A" or "B" gives index 0, and the row then has no device cell.
  if (const std::uint32_t device = device_index(n.device); device != 0) add(c::device, integer_value(device));
  if (!n.item.empty()) add(c::item, text_value(n.item));
  add(c::text, text_value(n.text));
  add(c::event_number, gauge_value(n.event_number));
  return cells;
}

void add_notification_log_table(mib_image& image, const notification_log& log) {
  for (const notification& n : log.entries()) {
    for (mib_entry& cell : notification_cells(n)) image.add(std::move(cell.name), std::move(cell.value));
  }
}

}  // namespace tarvok::snmp
