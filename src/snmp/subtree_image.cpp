/*
 * Builds the complete set of objects anew from the view, the fault history and the notification
 * log; snmp_face keeps the result until its key changes.
 */
#include "snmp/subtree_image.h"

#include "snmp/device_table.h"
#include "snmp/fault_item_table.h"
#include "snmp/field_table.h"
#include "snmp/installation_scalars.h"
#include "snmp/notification_log_table.h"
#include "snmp/path_table.h"
#include "snmp/stored_fault_table.h"

namespace tarvok::snmp {

mib_image subtree_image(const face_sources& sources, const notification_log& log) {
  mib_image image;
  add_installation_scalars(image, sources.view, sources.faults.count(), log.last_number());
  add_device_table(image, sources.view);
  add_field_table(image, sources.view);
  add_fault_item_table(image, sources.view);
  add_path_table(image, sources.view);
  add_stored_fault_table(image, sources.faults);
  add_notification_log_table(image, log);
  // Comes after the last table has added its cells; a further table belongs above it.
  image.finish();
  return image;
}

}  // namespace tarvok::snmp
