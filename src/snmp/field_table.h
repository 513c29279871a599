// tarvokFieldTable: every field of the status, pre-select and comm/util
// pages, by device and its place in the device's list: the text as the page
// shows it, what the text means, and its number where it has one.
#pragma once

#include "snmp/mib_image.h"
#include "view/installation_view.h"

namespace tarvok::snmp {

void add_field_table(mib_image& image, const view::installation_view& v);

}  // namespace tarvok::snmp
