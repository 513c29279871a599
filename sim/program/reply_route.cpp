/*
 * Splits a control line into its command and the FIFO wanted for the reply, builds such a line,
 * and writes the reply out. route_of and reply_request share one format and must change together.
 */
#include "program/reply_route.h"

#include <fcntl.h>
#include <unistd.h>

namespace simprog {
namespace {

constexpr std::string_view marker = "reply-to ";

}  // namespace

routed_command route_of(std::string_view line) {
  if (!line.starts_with(marker)) return {std::string(line), {}};
  line.remove_prefix(marker.size());
  const std::size_t tab = line.find('\t');
  if (tab == std::string_view::npos) return {std::string(line), {}};
  return {std::string(line.substr(tab + 1)), std::string(line.substr(0, tab))};
}

std::string reply_request(const std::string& reply_path, std::string_view command) {
  return std::string(marker) + reply_path + "\t" + std::string(command);
}

void send_reply(const std::string& reply_path, const std::string& reply) {
  // With O_NONBLOCK, opening a FIFO that has no reader fails at once instead of blocking the
  // simulator.
  const int fd = ::open(reply_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  // An empty reply writes nothing, not even a line feed.
  const std::string text = reply.empty() ? reply : reply + "\n";
  std::string_view rest = text;
  while (!rest.empty()) {
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n <= 0) break;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  ::close(fd);
}

}  // namespace simprog
