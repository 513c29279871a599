// A command that would take traffic down asks again first: a new UCF, DCF or
// RF OFF on a transceiver that carries a path, moving a path off a unit that
// answers without fault, a new rate or parity of the line the devices follow.
// The words say what will happen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "view/installation_view.h"

namespace tarvok::commands {

// What setting `field` of the device in `slot` to `value` takes down;
// nothing when it takes nothing down.
std::optional<std::string> traffic_warning(const view::installation_view& view, std::string_view slot,
                                           std::string_view field, std::string_view value);

}  // namespace tarvok::commands
