#include "platform/files/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tarvok::platform {
namespace {

int open_temporary(const std::filesystem::path& temporary) {
  for (;;) {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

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

bool sync(int fd) {
  for (;;) {
    if (::fsync(fd) == 0) return true;
    if (errno != EINTR) return false;
  }
}

// Makes the rename itself durable. The new file is in place either way, so a
// folder that cannot be synced is no failure.
void sync_folder(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  sync(fd);
  ::close(fd);
}

// Writes, syncs and closes; the errno of the first failure, or 0.
int fill_temporary(int fd, std::string_view text) {
  int error = 0;
  if (!write_all(fd, text) || !sync(fd)) error = errno;
  // A close interrupted by a signal has still released the descriptor on Linux.
  if (::close(fd) != 0 && errno != EINTR && error == 0) error = errno;
  return error;
}

}  // namespace

std::string file_error::reason() const { return std::strerror(error); }

std::filesystem::path temporary_path(const std::filesystem::path& path) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  return temporary;
}

std::optional<file_error> replace_file(const std::filesystem::path& path, std::string_view text) {
  const std::filesystem::path temporary = temporary_path(path);
  const int fd = open_temporary(temporary);
  if (fd < 0) return file_error{file_error::step::create, errno};
  int error = fill_temporary(fd, text);
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return file_error{file_error::step::write, error};
  }
  sync_folder(path);
  return std::nullopt;
}

void remove_stale_temporary(const std::filesystem::path& path) {
  const std::filesystem::path temporary = temporary_path(path);
  std::error_code ignored;
  // Only what a replacement makes (a file), or a link in its place; a folder of
  // that name is not ours.
  const auto type = std::filesystem::symlink_status(temporary, ignored).type();
  if (type == std::filesystem::file_type::regular || type == std::filesystem::file_type::symlink) {
    std::filesystem::remove(temporary, ignored);
  }
}

}  // namespace tarvok::platform
