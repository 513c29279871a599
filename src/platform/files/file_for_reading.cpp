#include "platform/files/file_for_reading.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace tarvok::platform {

file_for_reading open_for_reading(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr) return {nullptr, errno};
  struct stat node {};
  if (::fstat(fileno(file), &node) == 0 && S_ISDIR(node.st_mode)) {
    std::fclose(file);
    return {nullptr, EISDIR};
  }
  return {file, 0};
}

std::string cannot_open_for_read(std::string_view file_label, int error) {
  return "Cannot open " + std::string(file_label) + " for read: " + std::strerror(error);
}

}  // namespace tarvok::platform
