/*
 * Gives each named path of the view one row, its index fixed by name and not by its position in
 * the view.
 */
#include "snmp/path_table.h"

#include "snmp/mib_enumerations.h"

namespace tarvok::snmp {

std::uint32_t path_index(std::string_view name) {
  if (name == "uplink") return 1;
  if (name == "downlink") return 2;
  return 0;
}

void add_path_table(mib_image& image, const view::installation_view& v) {
  using c = path_column;
  for (const view::path_view& p : v.paths) {
    const std::uint32_t index = path_index(p.name);
    // Without this, every path of unknown name would claim the same cells under index 0.
    if (index == 0) continue;
    image.add(cell_oid(branch::paths, c::name, {index}), text_value(p.name));
    image.add(cell_oid(branch::paths, c::unit, {index}), integer_value(path_unit_number(p.unit)));
    image.add(cell_oid(branch::paths, c::mode, {index}), integer_value(path_mode_number(p.mode)));
  }
}

}  // namespace tarvok::snmp
