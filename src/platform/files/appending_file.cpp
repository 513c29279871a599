#include "platform/files/appending_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/descriptor_io.h"

namespace tarvok::platform {
namespace {

append_result differs(int error) { return {append_outcome::file_differs, {file_error::step::write, error}}; }
append_result failed(file_error::step at, int error) { return {append_outcome::failed, {at, error}}; }
append_result torn(int error) { return {append_outcome::failed_and_torn, {file_error::step::write, error}}; }

// What the open descriptor is, against what the last write left.
std::optional<append_result> check_file(int fd, std::uintmax_t expected_size) {
  struct stat st{};
  if (::fstat(fd, &st) != 0) return failed(file_error::step::create, errno);
  if (!S_ISREG(st.st_mode)) return differs(EISDIR);
  if (static_cast<std::uintmax_t>(st.st_size) != expected_size) return differs(0);
  return std::nullopt;
}

// Writes and syncs; a write that failed part way is cut back to where it began.
append_result add_text(int fd, std::string_view text, std::uintmax_t expected_size) {
  if (!write_all(fd, text)) {
    const int error = errno;
    if (::ftruncate(fd, static_cast<off_t>(expected_size)) != 0) return torn(error);
    return failed(file_error::step::write, error);
  }
  // Without the sync the record may not survive a power cut; whether it is
  // in the file is then unknown, and only a whole rewrite makes it sure.
  if (!sync_data(fd)) return torn(errno);
  return {};
}

}  // namespace

append_result append_to_file(const std::filesystem::path& path, std::string_view text, std::uintmax_t expected_size) {
  // O_NONBLOCK: a FIFO in the file's place must not hold the program.
  const int fd = open_retrying(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ELOOP) return differs(errno);
    if (errno == EISDIR || errno == ENXIO) return differs(EISDIR);
    return failed(file_error::step::create, errno);
  }
  append_result result = check_file(fd, expected_size).value_or(append_result{});
  if (result.outcome == append_outcome::appended) result = add_text(fd, text, expected_size);
  const int closed = close_descriptor(fd);
  if (closed != 0 && result.outcome == append_outcome::appended) return torn(closed);
  return result;
}

}  // namespace tarvok::platform
