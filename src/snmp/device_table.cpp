/*
 * Writes one row for each device whose slot has a number, using that number as the whole row
 * index.
 */
#include "snmp/device_table.h"

#include "view/time_text.h"

namespace tarvok::snmp {

void add_device_table(mib_image& image, const view::installation_view& v) {
  using c = device_column;
  for (const view::device_view& d : v.devices) {
    const std::uint32_t index = device_index(d.slot);
    // Index 0 stands for a slot without a row, so the device is skipped before any cell is made.
    if (index == 0) continue;
    auto add = [&](c column, mib_value value) { image.add(cell_oid(branch::devices, column, {index}), std::move(value)); };
    add(c::name, text_value(d.name));
    add(c::type, text_value(d.type));
    add(c::address, text_value(d.address));
    add(c::answering, truth_value(d.answering));
    add(c::stale, truth_value(d.stale));
    add(c::duplicate_address, truth_value(d.duplicate_address));
    add(c::identity, text_value(d.identity));
    add(c::status_text, text_value(d.status_text));
    // Without an answer time the cell is left out, so a lookup finds no instance instead of an
    // empty text.
    if (d.last_answer_unix_ms) add(c::last_answer, text_value(view::iso8601_local(*d.last_answer_unix_ms)));
  }
}

}  // namespace tarvok::snmp
