/*
 * Writes the new text beside the old file and renames it into place only after write, sync and
 * close have succeeded.
 */
#include "metrics/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tarvok::metrics {
namespace {

// On failure errno holds the reason for the caller. A write may take only part of the text, so the
// loop goes on with the rest.
bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::optional<std::string> replace_file(const std::filesystem::path& file, std::string_view text) {
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return std::string(std::strerror(errno));
  int error = 0;
  if (!write_all(fd, text) || ::fsync(fd) != 0) error = errno;
  // The descriptor is closed even after a failure, but the first error is the one reported.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) error = errno;
  if (error == 0) return std::nullopt;
  ::unlink(temporary.c_str());
  return std::string(std::strerror(error));
}

}  // namespace tarvok::metrics
