/*
 * Finds the demo's folder from the environment and sends one command line through the FIFO in it.
 * Failures come back as text, and nullopt means that the whole line was written.
 */
#include "program/demo_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace simprog {

namespace {

std::filesystem::path environment_path(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

std::filesystem::path demo_folder() {
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const auto data = environment_path("XDG_DATA_HOME"); !data.empty()) return data / "tarvok" / "demo";
  if (const auto home = environment_path("HOME"); !home.empty()) return home / ".local" / "share" / "tarvok" / "demo";
  return std::filesystem::current_path() / "tarvok-demo";
}

std::optional<std::string> send_demo_command(const std::filesystem::path& folder, std::string_view command) {
  const std::string no_demo = "no demo is running in " + folder.string();
  const std::filesystem::path fifo = folder / "sim-control";
  // Without O_NONBLOCK the open would wait for a reader that may never come.
  const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // ENXIO means the FIFO exists but nobody has it open for reading; ENOENT means there is no
    // FIFO at all.
    if (errno == ENXIO || errno == ENOENT) return no_demo;
    return "cannot open " + fifo.string() + ": " + std::strerror(errno);
  }
  struct stat file {};
  std::optional<std::string> error;
  const std::string line = std::string(command) + "\n";
  // An ordinary file of that name would also open and take the write, and the command would seem
  // delivered.
  if (::fstat(fd, &file) != 0 || !S_ISFIFO(file.st_mode)) {
    error = no_demo + " (" + fifo.string() + " is not the demo's FIFO)";
  } else if (const ssize_t written = ::write(fd, line.data(), line.size());
             written != static_cast<ssize_t>(line.size())) {
    // A short write counts as full too, and errno is looked at only when write itself failed.
    error = written >= 0 || errno == EAGAIN
                ? "the demo's simulator takes no more commands (" + fifo.string() + " is full)"
                : "cannot write to " + fifo.string() + ": " + std::strerror(errno);
  }
  ::close(fd);
  return error;
}

}  // namespace simprog
