#include "snmp/stored_fault_table.h"

#include "view/fault_records.h"
#include "view/time_text.h"

namespace tarvok::snmp {

void add_stored_fault_table(mib_image& image, const faultlog::fault_list& faults) {
  using c = stored_fault_column;
  // Only the newest are read: a history may hold 100,000 records.
  std::size_t number = faults.count();
  std::size_t shown = 0;
  for (auto at = faults.tail(); at != faults.end() && shown < stored_faults_shown; --at, ++shown) {
    const view::fault_record r = view::record_of(*at);
    const auto index = static_cast<std::uint32_t>(number--);
    auto add = [&](c column, mib_value value) {
      image.add(cell_oid(branch::stored_faults, column, {index}), std::move(value));
    };
    // A record whose date does not read keeps its date and time as stored.
    add(c::time, text_value(r.unix_ms ? view::iso8601_local(*r.unix_ms) : r.date + " " + r.time));
    if (const std::uint32_t device = device_index(r.device); device != 0) add(c::device, integer_value(device));
    add(c::equipment, text_value(r.equipment));
    add(c::item, text_value(r.item));
    add(c::text, text_value(r.text));
  }
}

}  // namespace tarvok::snmp
