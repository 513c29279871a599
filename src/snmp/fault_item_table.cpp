/*
 * Writes one row for each fault item, under a two-part index: the device's number, then the item's
 * place in its list.
 */
#include "snmp/fault_item_table.h"

#include "snmp/mib_enumerations.h"

namespace tarvok::snmp {

void add_fault_item_table(mib_image& image, const view::installation_view& v) {
  using c = fault_item_column;
  for (const view::device_view& d : v.devices) {
    const std::uint32_t device = device_index(d.slot);
    if (device == 0) continue;
    std::uint32_t position = 0;
    for (const view::fault_item_view& f : d.faults) {
      // Counts from 1 and starts again for each device, so the third item of device 2 is {2, 3};
      // reordering the list renumbers rows.
      const std::uint32_t index = ++position;
      auto add = [&](c column, mib_value value) {
        image.add(cell_oid(branch::fault_items, column, {device, index}), std::move(value));
      };
      add(c::name, text_value(f.item));
      add(c::text, text_value(f.text));
      add(c::state, integer_value(meaning_number(f.state)));
    }
  }
}

}  // namespace tarvok::snmp
