/*
 * Asks the system for its name, keeping the last buffer byte zero so that a cut-off name still
 * ends.
 */
#include "platform/files/host_name.h"

#include <unistd.h>

#include <array>

namespace tarvok::platform {

std::string host_name() {
  std::array<char, 256> name{};
  if (::gethostname(name.data(), name.size() - 1) != 0 || name[0] == '\0') return "localhost";
  return name.data();
}

}  // namespace tarvok::platform
