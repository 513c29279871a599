// /healthz: 200 while polling runs or the operator has paused it (an edit,
// terminal mode, a search), 503 with the reason while the port is lost or
// before the first view.
#pragma once

#include <string>

#include "view/installation_view.h"

namespace tarvok::web {

struct health {
  int status = 200;
  std::string text;
};

health health_of(const view::installation_view& v);

}  // namespace tarvok::web
