// What the HTTP face reads, and nothing more: what every face reads (the
// view, its events, the fault history) and the exposition of now. The shell
// builds it from the session.
#pragma once

#include <functional>
#include <string>

#include "view/face_sources.h"

namespace tarvok::web {

struct face_sources : view::face_sources {
  std::function<std::string()> metrics_text;  // the Prometheus exposition of the last poll
};

}  // namespace tarvok::web
