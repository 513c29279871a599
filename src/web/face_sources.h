// What the HTTP face reads, and nothing more: the view, its events, the fault
// history and the exposition of now. The shell builds it from the session.
#pragma once

#include <functional>
#include <string>

#include "faultlog/fault_list.h"
#include "view/events.h"
#include "view/installation_view.h"

namespace tarvok::web {

struct face_sources {
  const view::installation_view& view;
  const view::event_log& events;
  const faultlog::fault_list& faults;
  std::function<std::string()> metrics_text;  // the Prometheus exposition of the last poll
};

}  // namespace tarvok::web
