// Every path the HTTP face serves: the page and its files, the fault
// history's page, /metrics, /healthz and the API.
#pragma once

#include <span>

#include "web/routing.h"

namespace tarvok::web {

std::span<const route> face_routes();

}  // namespace tarvok::web
