// tarvokNotificationLogTable: the notifications sent, under their numbers;
// the columns are also what each notification carries.
#pragma once

#include "snmp/mib_image.h"
#include "snmp/notification_log.h"

namespace tarvok::snmp {

// The log's cells of one notification: kind, time, device and item where it
// has them, text, event number.
std::vector<mib_entry> notification_cells(const notification& n);
void add_notification_log_table(mib_image& image, const notification_log& log);

}  // namespace tarvok::snmp
