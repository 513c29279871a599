// What the SNMP face reads, handed to it by the shell: the view every face
// reads, its numbered events, and the fault history.
#pragma once

#include "faultlog/fault_list.h"
#include "view/events.h"
#include "view/installation_view.h"

namespace tarvok::snmp {

struct face_sources {
  const view::installation_view& view;
  const view::event_log& events;
  const faultlog::fault_list& faults;
};

}  // namespace tarvok::snmp
