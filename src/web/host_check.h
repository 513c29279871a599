// Which Host a request may name. A face on a loopback address answers only
// requests for a loopback name: a page elsewhere whose name an attacker
// points at 127.0.0.1 (DNS rebinding) would otherwise read it as its own.
// On any other address the face is meant to be reached by whatever name the
// network gives it.
#pragma once

#include <optional>
#include <string_view>

#include "platform/net/listen_address.h"

namespace tarvok::web {

bool host_allowed(std::optional<std::string_view> host, const platform::listen_address& listening);

}  // namespace tarvok::web
