// One event of the log as the event stream carries it.
#pragma once

#include <nlohmann/json.hpp>

#include "view/events.h"

namespace tarvok::web {

nlohmann::ordered_json event_json(const view::event& e);

}  // namespace tarvok::web
