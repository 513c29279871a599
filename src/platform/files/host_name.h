// The machine's name, as other programs on it report it.
#pragma once

#include <string>

namespace tarvok::platform {

// gethostname(), or "localhost" when the system has none to give.
std::string host_name();

}  // namespace tarvok::platform
