#include "program/demo_command.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "program/reply_route.h"

namespace simprog {

namespace {

constexpr auto reply_wait = std::chrono::seconds(3);

std::filesystem::path environment_path(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::filesystem::path(value) : std::filesystem::path();
}

// The FIFO the reply comes back through: this sender's own, gone when it is.
class reply_fifo {
 public:
  explicit reply_fifo(const std::filesystem::path& folder)
      : path_(folder / ("sim-reply-" + std::to_string(::getpid()))) {
    ::unlink(path_.c_str());
    if (::mkfifo(path_.c_str(), 0600) != 0) return;
    // Opened before the command goes out, so that the simulator finds a reader;
    // without a writer yet, it reads nothing and waits (Linux reports no hang-up
    // to a reader that never had a writer).
    fd_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  }
  ~reply_fifo() {
    if (fd_ >= 0) ::close(fd_);
    ::unlink(path_.c_str());
  }
  reply_fifo(const reply_fifo&) = delete;
  reply_fifo& operator=(const reply_fifo&) = delete;

  bool ready() const { return fd_ >= 0; }
  const std::filesystem::path& path() const { return path_; }

  // Everything the simulator writes until it closes its end, or nothing once the wait is over.
  std::optional<std::string> read_reply() const {
    std::string reply;
    const auto deadline = std::chrono::steady_clock::now() + reply_wait;
    for (;;) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd ready{fd_, POLLIN, 0};
      if (::poll(&ready, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return std::nullopt;
      std::array<char, 4096> buffer{};
      const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
      if (n > 0) reply.append(buffer.data(), static_cast<std::size_t>(n));
      if (n == 0 && (ready.revents & POLLHUP) != 0) return reply;
      if (n < 0 && errno != EAGAIN && errno != EINTR) return std::nullopt;
    }
  }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
};

}  // namespace

std::filesystem::path demo_folder() {
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const auto data = environment_path("XDG_DATA_HOME"); !data.empty()) return data / "tarvok" / "demo";
  if (const auto home = environment_path("HOME"); !home.empty()) return home / ".local" / "share" / "tarvok" / "demo";
  return std::filesystem::current_path() / "tarvok-demo";
}

demo_reply send_demo_command(const std::filesystem::path& folder, std::string_view command) {
  const std::string no_demo = "no demo is running in " + folder.string();
  const std::filesystem::path fifo = folder / "sim-control";
  // Without O_NONBLOCK the open would wait for a reader that may never come.
  const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENXIO || errno == ENOENT) return {{}, no_demo};
    return {{}, "cannot open " + fifo.string() + ": " + std::strerror(errno)};
  }
  struct stat file {};
  if (::fstat(fd, &file) != 0 || !S_ISFIFO(file.st_mode)) {
    ::close(fd);
    return {{}, no_demo + " (" + fifo.string() + " is not the demo's FIFO)"};
  }
  const reply_fifo replies(folder);
  if (!replies.ready()) {
    ::close(fd);
    return {{}, "cannot make the reply FIFO " + replies.path().string() + ": " + std::strerror(errno)};
  }
  const std::string line = reply_request(replies.path().string(), command) + "\n";
  const ssize_t written = ::write(fd, line.data(), line.size());
  const int write_error = errno;
  ::close(fd);
  if (written != static_cast<ssize_t>(line.size())) {
    return {{}, written >= 0 || write_error == EAGAIN
                    ? "the demo's simulator takes no more commands (" + fifo.string() + " is full)"
                    : "cannot write to " + fifo.string() + ": " + std::strerror(write_error)};
  }
  std::optional<std::string> reply = replies.read_reply();
  if (!reply) return {{}, "the demo's simulator did not reply within 3 seconds (see " + (folder / "sim.log").string() + ")"};
  return {*reply, std::nullopt};
}

}  // namespace simprog
