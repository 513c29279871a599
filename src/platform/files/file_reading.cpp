/*
 * Reads a regular file through one fixed buffer and hands each filled part to the caller's
 * function. read_file_in_pieces opens and closes the descriptor, while read_all checks the node
 * and runs the loop between, so the descriptor is closed however the loop ends.
 */
#include "platform/files/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/files/descriptor_io.h"

namespace tarvok::platform {
namespace {

constexpr std::size_t piece_size = 64 * 1024;

std::optional<read_failure> read_all(int fd, const piece_taker& take) {
  struct stat st{};
  if (::fstat(fd, &st) != 0) return read_failure{read_failure::step::read, errno};
  if (!S_ISREG(st.st_mode)) return read_failure{read_failure::step::not_a_file};
  std::vector<char> buffer(piece_size);
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return read_failure{read_failure::step::read, errno};
    // The view points into the buffer, which the next read overwrites, so a taker must copy what
    // it keeps. End of file and a taker's refusal both count as success.
    if (n == 0 || !take(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) return std::nullopt;
  }
}

}  // namespace

std::optional<read_failure> read_file_in_pieces(const std::filesystem::path& path, const piece_taker& take) {
  // O_NONBLOCK: a FIFO in the file's place must not hold the program.
  const int fd = open_retrying(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return read_failure{read_failure::step::open, errno};
  const std::optional<read_failure> failure = read_all(fd, take);
  const int closed = close_descriptor(fd);
  // A read failure came first and explains more, so it wins over one from closing.
  if (!failure && closed != 0) return read_failure{read_failure::step::close, closed};
  return failure;
}

}  // namespace tarvok::platform
