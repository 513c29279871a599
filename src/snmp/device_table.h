// tarvokDeviceTable: the switch unit, unit A and unit B (a single installation
// has unit A alone), each with its type, address, whether it answers and the
// identity it reported.
#pragma once

#include "snmp/mib_image.h"
#include "view/installation_view.h"

namespace tarvok::snmp {

void add_device_table(mib_image& image, const view::installation_view& v);

}  // namespace tarvok::snmp
