/*
 * Writes a line to the end of a file and syncs it, and turns text into a hexadecimal hash with
 * nettle. Each append opens and closes its own descriptor, so nothing is held between calls.
 */
#include "platform/files/line_appending.h"

#include <fcntl.h>
#include <nettle/sha2.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <string>

#include "platform/files/descriptor_io.h"

namespace tarvok::platform {

std::optional<file_error> append_line(const std::filesystem::path& path, std::string_view line) {
  const int fd = open_retrying(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return file_error{file_error::step::create, errno};
  std::optional<file_error> failure;
  // The sync runs only after a complete write, and errno is taken at once, before the close below
  // can change it.
  if (!write_all(fd, line)) failure = file_error{file_error::step::write, errno};
  else if (!sync_data(fd)) failure = file_error{file_error::step::write, errno};
  // Closed whether or not the write went well; a close error counts only when nothing failed
  // earlier, so the first cause is reported.
  const int closed = close_descriptor(fd);
  if (!failure && closed != 0) failure = file_error{file_error::step::write, closed};
  return failure;
}

std::string sha256_hex(std::string_view text) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, text.size(), reinterpret_cast<const std::uint8_t*>(text.data()));
  std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest{};
  sha256_digest(&context, digest.size(), digest.data());
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(digest.size() * 2);
  for (const std::uint8_t byte : digest) {
    // High half first: the byte 0xA7 gives hex[10] and hex[7], "a7".
    out.push_back(hex[byte >> 4]);
    out.push_back(hex[byte & 0xF]);
  }
  return out;
}

}  // namespace tarvok::platform
