/*
 * Wraps single descriptor calls so that callers see one success or failure, with short writes
 * continued and interrupted calls repeated. sync_folder_of is built from open_retrying and
 * sync_all; the others stand alone and leave the descriptor open for their caller, except
 * close_descriptor.
 */
#include "platform/files/descriptor_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace tarvok::platform {

int open_retrying(const char* path, int flags, int mode) {
  for (;;) {
    const int fd = ::open(path, flags, mode);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // A zero return sets no errno, so one is supplied here; looping on instead could spin without
    // progress.
    if (n == 0) {
      errno = EIO;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool sync_all(int fd) {
  for (;;) {
    if (::fsync(fd) == 0) return true;
    if (errno != EINTR) return false;
  }
}

bool sync_data(int fd) {
  for (;;) {
    if (::fdatasync(fd) == 0) return true;
    if (errno != EINTR) return false;
  }
}

int close_descriptor(int fd) { return ::close(fd) != 0 && errno != EINTR ? errno : 0; }

bool sync_folder_of(const std::filesystem::path& file) {
  // A bare name such as "a.ini" has no parent path, and its folder is the current one.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  const int fd = open_retrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = sync_all(fd);
  ::close(fd);
  return synced;
}

}  // namespace tarvok::platform
