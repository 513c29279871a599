// What a face reads of the running program, handed to it by the shell: the
// view, its numbered events and the fault history; never the session itself.
#pragma once

#include "faultlog/fault_list.h"
#include "view/events.h"
#include "view/installation_view.h"

namespace tarvok::view {

struct face_sources {
  const installation_view& view;
  const event_log& events;
  const faultlog::fault_list& faults;
};

}  // namespace tarvok::view
