// What a notification carries after snmpTrapOID: its sequence number
// (tarvokNotificationSequence.0), then the device, item and text of its row
// in the notification log (instances .N, N the same number), and for a path
// switched the path's unit and mode.
#pragma once

#include <vector>

#include "snmp/mib_value.h"
#include "snmp/notification_log.h"

namespace tarvok::snmp {

std::vector<mib_entry> notification_varbinds(const notification& n);

}  // namespace tarvok::snmp
