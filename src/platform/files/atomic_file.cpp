#include "platform/files/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/descriptor_io.h"

namespace tarvok::platform {
namespace {

int open_temporary(const std::filesystem::path& temporary) {
  return open_retrying(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// Writes every piece, syncs and closes; the errno of the first failure, or 0.
int fill_temporary(int fd, const text_pieces& next_piece) {
  int error = 0;
  for (std::string_view piece = next_piece(); error == 0 && !piece.empty(); piece = next_piece()) {
    if (!write_all(fd, piece)) error = errno;
  }
  if (error == 0 && !sync_all(fd)) error = errno;
  const int closed = close_descriptor(fd);
  return error != 0 ? error : closed;
}

}  // namespace

std::string file_error::reason() const { return std::strerror(error); }

std::filesystem::path temporary_path(const std::filesystem::path& path) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  return temporary;
}

std::optional<file_error> replace_file_in_pieces(const std::filesystem::path& path, const text_pieces& next_piece) {
  const std::filesystem::path temporary = temporary_path(path);
  const int fd = open_temporary(temporary);
  if (fd < 0) return file_error{file_error::step::create, errno};
  int error = fill_temporary(fd, next_piece);
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return file_error{file_error::step::write, error};
  }
  // The new file is in place either way, so a folder that cannot be synced is no failure.
  sync_folder_of(path);
  return std::nullopt;
}

std::optional<file_error> replace_file(const std::filesystem::path& path, std::string_view text) {
  bool given = false;
  return replace_file_in_pieces(path, [&]() -> std::string_view {
    if (given) return {};
    given = true;
    return text;
  });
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
