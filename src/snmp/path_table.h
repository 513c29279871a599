// tarvokPathTable: the uplink (1) and downlink (2) through the switch unit,
// the unit on line and the mode; empty for a single transceiver.
#pragma once

#include "snmp/mib_image.h"
#include "view/installation_view.h"

namespace tarvok::snmp {

// The path's index: uplink 1, downlink 2; 0 for any other name.
std::uint32_t path_index(std::string_view name);
void add_path_table(mib_image& image, const view::installation_view& v);

}  // namespace tarvok::snmp
