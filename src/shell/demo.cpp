#include "shell/demo.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/time/signal_watch.h"
#include "shell/config_file.h"

extern char** environ;

namespace tarvok::shell {
namespace {

constexpr int path_wait_ms = 5000;

user_setup demo_setup() {
  user_setup setup;
  setup.redundant_flag = 1;
  setup.user_addr = 10;
  setup.com_port = 0;
  setup.user_br = 0;
  setup.user_ps = 0;
  setup.display_type = 0;
  return setup;
}

// The first line the simulator prints: its pseudo-terminal's path.
std::optional<std::string> read_first_line(int fd) {
  std::string line;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, path_wait_ms) <= 0) return std::nullopt;
    char ch = 0;
    const ssize_t n = ::read(fd, &ch, 1);
    if (n <= 0) return std::nullopt;
    if (ch == '\n') return line;
    line.push_back(ch);
  }
}

std::string system_error(const std::string& what) { return what + ": " + std::strerror(errno); }

// A FIFO that can be opened for writing without waiting has a reader: the demo running there.
bool has_reader(const std::filesystem::path& fifo) {
  const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

std::filesystem::path demo_folder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    return std::filesystem::path(data) / "tarvok" / "demo";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "tarvok" / "demo";
  }
  return std::filesystem::current_path() / "tarvok-demo";
}

std::optional<std::string> prepare_demo_folder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return "cannot create " + folder.string() + ": " + ec.message();
  const std::filesystem::path ini = folder / "tarvok.ini";
  if (std::filesystem::exists(ini, ec)) return std::nullopt;
  return write_config_file(ini, demo_setup());
}

std::optional<simulated_installation> simulated_installation::start(const std::filesystem::path& simulator,
                                                                    const std::filesystem::path& folder,
                                                                    std::string& error) {
  const std::filesystem::path fifo = folder / "sim-control";
  if (std::filesystem::is_fifo(fifo) && has_reader(fifo)) {
    error = "a demo is already running in " + folder.string();
    return std::nullopt;
  }
  // One left by a demo that was killed is made anew, so that no writer still waiting on it
  // sends to this simulator.
  std::error_code ignored;
  std::filesystem::remove(fifo, ignored);
  if (::mkfifo(fifo.c_str(), 0600) != 0) {
    error = system_error("cannot create " + fifo.string());
    return std::nullopt;
  }
  simulated_installation sim;
  sim.control_path_ = fifo;
  // Held open for reading and writing, the FIFO never reports an end to the simulator.
  sim.control_fd_ = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
  // Appending, the simulator's errors and its forwarded replies never overwrite each other.
  sim.log_fd_ = ::open((folder / "sim.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
  int out[2];
  if (sim.control_fd_ < 0 || sim.log_fd_ < 0 || ::pipe2(out, O_CLOEXEC) != 0) {
    error = system_error("cannot set up the simulator");
    return std::nullopt;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, sim.control_fd_, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, sim.log_fd_, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  const sigset_t mask = platform::SignalWatch::child_mask();
  posix_spawnattr_setsigmask(&attributes, &mask);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

  std::string program = simulator.string();
  char pty_flag[] = "--pty";
  char* argv[] = {program.data(), pty_flag, nullptr};
  const int spawned = ::posix_spawn(&sim.pid_, program.c_str(), &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(out[1]);
  sim.output_fd_ = out[0];
  if (spawned != 0) {
    errno = spawned;
    error = system_error("cannot start " + program);
    sim.pid_ = -1;
    return std::nullopt;
  }
  const std::optional<std::string> path = read_first_line(sim.output_fd_);
  if (!path || path->empty()) {
    error = "the simulator did not report its pseudo-terminal (see " + (folder / "sim.log").string() + ")";
    return std::nullopt;
  }
  sim.pty_path_ = *path;
  ::fcntl(sim.output_fd_, F_SETFL, ::fcntl(sim.output_fd_, F_GETFL) | O_NONBLOCK);
  return sim;
}

void simulated_installation::forward_output() {
  if (output_fd_ < 0) return;
  std::array<char, 16384> buffer{};
  for (;;) {
    const ssize_t n = ::read(output_fd_, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return;
    if (n <= 0) break;
    // A full disk loses replies, never the demo.
    if (::write(log_fd_, buffer.data(), static_cast<std::size_t>(n)) < 0) continue;
  }
  ::close(output_fd_);
  output_fd_ = -1;
}

// Waits a moment for the simulator to end, still forwarding its output (a
// simulator blocked in a write never reads its signal), then kills it.
void simulated_installation::wait_for_end() {
  // Through syscall(): glibc 2.36 declares pidfd_open without C linkage for C++.
  const int process = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(end_grace_ms);
  while (process >= 0) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) break;
    std::array<pollfd, 2> fds{{{process, POLLIN, 0}, {output_fd_, POLLIN, 0}}};
    if (::poll(fds.data(), fds.size(), static_cast<int>(left)) < 0 && errno != EINTR) break;
    if (fds[0].revents != 0) break;
    if (fds[1].revents != 0) forward_output();
  }
  if (process >= 0) ::close(process);
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) == pid_) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, &status, 0);
}

simulated_installation::simulated_installation(simulated_installation&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      output_fd_(std::exchange(other.output_fd_, -1)),
      control_fd_(std::exchange(other.control_fd_, -1)),
      log_fd_(std::exchange(other.log_fd_, -1)),
      pty_path_(std::move(other.pty_path_)),
      control_path_(std::exchange(other.control_path_, {})) {}

simulated_installation::~simulated_installation() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    wait_for_end();
  }
  for (int fd : {output_fd_, control_fd_, log_fd_}) {
    if (fd >= 0) ::close(fd);
  }
  // Gone with the demo: a command written to it afterwards fails instead of waiting for ever.
  if (!control_path_.empty()) ::unlink(control_path_.c_str());
}

}  // namespace tarvok::shell
