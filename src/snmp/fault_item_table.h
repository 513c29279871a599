// tarvokFaultItemTable: each device's fault items with their state (ok,
// fault, cleared, not available, not read yet).
#pragma once

#include "snmp/mib_image.h"
#include "view/installation_view.h"

namespace tarvok::snmp {

void add_fault_item_table(mib_image& image, const view::installation_view& v);

}  // namespace tarvok::snmp
