#include "platform/serial/device_path_check.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/serial/posix_serial_port.h"

namespace tarvok::platform {
namespace {

std::string group_name(gid_t gid) {
  std::array<char, 1024> buffer{};
  group entry{};
  group* found = nullptr;
  if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return "";
  return found->gr_name;
}

// Serial ports belong to a group of their own (dialout on Debian); root's
// devices and another user's terminals are not opened by joining a group.
std::string permission_hint(const struct stat& node) {
  const std::string group = group_name(node.st_gid);
  if (group.empty() || group == "root" || group == "tty") return "";
  return " (the port belongs to the " + group + " group: sudo usermod -aG " + group + " $USER, then log in again)";
}

}  // namespace

std::optional<std::string> device_path_problem(const std::string& path) {
  struct stat node {};
  if (::stat(path.c_str(), &node) != 0) return std::strerror(errno);
  if (S_ISDIR(node.st_mode)) return std::strerror(EISDIR);
  if (!S_ISCHR(node.st_mode)) return serial_status_text(serial_not_terminal);
  if (::access(path.c_str(), R_OK | W_OK) == 0) return std::nullopt;
  const int error = errno;
  return std::strerror(error) + (error == EACCES ? permission_hint(node) : std::string());
}

}  // namespace tarvok::platform
