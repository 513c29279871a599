/*
 * Collects bytes from a descriptor and hands out complete lines, keeping an unfinished one for the
 * next call.
 */
#include "program/line_reader.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

namespace simprog {

std::vector<std::string> LineReader::read_lines() {
  std::array<char, 4096> buffer{};
  const auto n = read(fd_, buffer.data(), buffer.size());
  if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
    open_ = false;
    // Complete lines were already taken out by earlier calls, so what remains is one last line
    // without a newline.
    if (!pending_.empty()) return {std::exchange(pending_, {})};
    return {};
  }
  if (n > 0) pending_.append(buffer.data(), static_cast<std::size_t>(n));
  std::vector<std::string> lines;
  for (auto end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
    lines.push_back(pending_.substr(0, end));
    pending_.erase(0, end + 1);
  }
  return lines;
}

}  // namespace simprog
