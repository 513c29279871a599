/*
 * Writes one row for each field of each numbered device, indexed by device and list position, with
 * the number cells present only where the field converts.
 */
#include "snmp/field_table.h"

#include "snmp/field_numbers.h"
#include "snmp/mib_enumerations.h"

namespace tarvok::snmp {

void add_field_table(mib_image& image, const view::installation_view& v) {
  using c = field_column;
  for (const view::device_view& d : v.devices) {
    const std::uint32_t device = device_index(d.slot);
    if (device == 0) continue;
    std::uint32_t position = 0;
    for (const view::field_view& f : d.fields) {
      // Positions start at 1 and advance for every field, converted or not, so a missing number
      // leaves no gap in the rows.
      const std::uint32_t index = ++position;
      auto add = [&](c column, mib_value value) {
        image.add(cell_oid(branch::fields, column, {device, index}), std::move(value));
      };
      add(c::name, text_value(f.name));
      add(c::page, integer_value(page_number(f.on)));
      add(c::label, text_value(f.label));
      add(c::text, text_value(f.text));
      add(c::meaning, integer_value(meaning_number(f.shows)));
      // Number and units appear together or not at all: 14.3 in V gives 143 with "0.1 V".
      if (const auto number = field_number_of(f)) {
        add(c::number, integer_value(number->value));
        add(c::number_units, text_value(number->units));
      }
      add(c::settable, truth_value(f.settable));
    }
  }
}

}  // namespace tarvok::snmp
