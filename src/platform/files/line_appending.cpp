#include "platform/files/line_appending.h"

#include <fcntl.h>
#include <openssl/evp.h>

#include <array>
#include <cerrno>
#include <string>

#include "platform/files/descriptor_io.h"

namespace tarvok::platform {

std::optional<file_error> append_line(const std::filesystem::path& path, std::string_view line) {
  const int fd = open_retrying(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return file_error{file_error::step::create, errno};
  std::optional<file_error> failure;
  if (!write_all(fd, line)) failure = file_error{file_error::step::write, errno};
  else if (!sync_data(fd)) failure = file_error{file_error::step::write, errno};
  const int closed = close_descriptor(fd);
  if (!failure && closed != 0) failure = file_error{file_error::step::write, closed};
  return failure;
}

std::string sha256_hex(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr);
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 0xF]);
  }
  return out;
}

}  // namespace tarvok::platform
