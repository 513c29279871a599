/*
 * Opens a path, checks through the descriptor what was opened, and only then wraps it in a stream.
 * Checking the descriptor and not the path means that the node examined is the node read.
 */
#include "platform/files/file_for_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tarvok::platform {

file_for_reading open_for_reading(const std::filesystem::path& path) {
  // Without O_NONBLOCK a FIFO of that name would hold the program in open()
  // for ever, past any signal.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {nullptr, errno};
  struct stat node {};
  const int error = ::fstat(fd, &node) != 0 ? errno
                    : S_ISDIR(node.st_mode) ? EISDIR
                    : !S_ISREG(node.st_mode) ? not_a_regular_file
                                             : 0;
  // The check is over, so O_NONBLOCK is taken off again; F_SETFL ignores the access mode.
  if (error != 0 || ::fcntl(fd, F_SETFL, O_RDONLY) != 0) {
    ::close(fd);
    return {nullptr, error != 0 ? error : errno};
  }
  std::FILE* file = ::fdopen(fd, "r");
  if (file == nullptr) {
    // Saved first, because close may overwrite errno.
    const int failed = errno;
    ::close(fd);
    return {nullptr, failed};
  }
  // The stream owns the descriptor from here on, and fclose closes both.
  return {file, 0};
}

std::string cannot_open_for_read(std::string_view file_label, int error) {
  const std::string reason = error == not_a_regular_file ? "not a regular file" : std::strerror(error);
  return "Cannot open " + std::string(file_label) + " for read: " + reason;
}

}  // namespace tarvok::platform
