/*
 * Scans the fault items of the unit's type for the field number, once the unit is known to be in
 * range.
 */
#include "state/fault_texts.h"

#include "devices/unit_slots.h"

namespace tarvok::state {

std::string_view fault_text(int unit, int field) {
  if (unit < 0 || unit >= devices::unit_count) return {};
  for (const devices::fault_item& item : devices::type_of(unit).fault_items) {
    if (item.field == field) return item.text;
  }
  return {};
}

}  // namespace tarvok::state
