// The whole subtree of one moment, every table in it.
#pragma once

#include "snmp/face_sources.h"
#include "snmp/mib_image.h"
#include "snmp/notification_log.h"

namespace tarvok::snmp {

mib_image subtree_image(const face_sources& sources, const notification_log& log);

}  // namespace tarvok::snmp
