// The installation view as /api/v1/state gives it: every device with its
// fields (text, what the text means, the number where there is one), its
// fault items, the paths, the silent devices, the port, polling, the program.
#pragma once

#include <nlohmann/json.hpp>

#include "view/installation_view.h"

namespace tarvok::web {

nlohmann::ordered_json state_json(const view::installation_view& v);

}  // namespace tarvok::web
