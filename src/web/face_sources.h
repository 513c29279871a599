// What the HTTP face reads, and what it may do: what every face reads (the
// view, its events, the fault history), the exposition of now, the audit
// trail's last entries, the command desk and who may use it. The shell
// builds it from the session; the face adds the replies it holds.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "audit/audit_entry.h"
#include "view/face_sources.h"
#include "web/access_check.h"
#include "web/command_desk.h"
#include "web/command_waits.h"

namespace tarvok::web {

struct face_sources : view::face_sources {
  std::function<std::string()> metrics_text;   // the Prometheus exposition of the last poll
  const std::deque<audit::audit_entry>& audit;  // the trail's last entries, oldest first
  command_desk desk;
  access_rules access;
  command_waits* waits = nullptr;  // the face's own, set when it attaches the sources
};

}  // namespace tarvok::web
