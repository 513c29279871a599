/*
 * Tries three sources in turn, each used only when the one before gives no name.
 */
#include "platform/files/login_name.h"

#include <pwd.h>
#include <unistd.h>

#include <array>

namespace tarvok::platform {

std::string login_name() {
  std::array<char, 256> name{};
  if (::getlogin_r(name.data(), name.size()) == 0 && name[0] != '\0') return name.data();
  passwd entry{};
  passwd* found = nullptr;
  std::array<char, 4096> buffer{};
  // getpwuid_r also returns 0 when no such user exists, leaving found null, so both are tested.
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
    return found->pw_name;
  }
  return "uid " + std::to_string(::geteuid());
}

}  // namespace tarvok::platform
