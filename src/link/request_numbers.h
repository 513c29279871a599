// The link names requests and decoders as the device descriptions number them.
#pragma once

#include "devices/request_numbers.h"

namespace tarvok::link {

using devices::decoder;
using devices::request;

}  // namespace tarvok::link
