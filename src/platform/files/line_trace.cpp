#include "platform/files/line_trace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tarvok::platform {

std::string visible_bytes(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b == '\r') {
      out += "<CR>";
    } else if (b == '\n') {
      out += "<LF>";
    } else if (b < 0x20 || b >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>", b);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

namespace {

// A descriptor appending to `path`, or -1 and the reason.
int open_for_appending(const std::string& path, std::string& error) {
  int fd = -1;
  // Not blocking in open(): a FIFO without a reader would hold the program there.
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) {
    struct stat opened {};
    // A pipe that fills would stall polling, or lose lines: the trace is a file.
    if (::fstat(fd, &opened) == 0 && (S_ISFIFO(opened.st_mode) || S_ISSOCK(opened.st_mode))) {
      ::close(fd);
      error = "cannot open the trace file " + path + ": it is a FIFO or a socket; name a file";
      return -1;
    }
    ::fcntl(fd, F_SETFL, O_WRONLY | O_APPEND);
    return fd;
  }
  const int open_error = errno;
  struct stat node {};
  const bool link = open_error == ELOOP && ::lstat(path.c_str(), &node) == 0 && S_ISLNK(node.st_mode);
  const bool fifo = open_error == ENXIO && ::stat(path.c_str(), &node) == 0 && S_ISFIFO(node.st_mode);
  error = "cannot open the trace file " + path + ": " +
          (link   ? std::string("it is a symbolic link; name the file itself")
           : fifo ? std::string("it is a FIFO or a socket; name a file")
                  : std::strerror(open_error));
  return -1;
}

}  // namespace

std::unique_ptr<LineTrace> LineTrace::open(const std::string& path, const Clock& clock, std::string& error) {
  const int fd = open_for_appending(path, error);
  if (fd < 0) return nullptr;
  return std::unique_ptr<LineTrace>(new LineTrace(fd, path, clock));
}

bool LineTrace::reopen(std::string& error) {
  const int fd = open_for_appending(path_, error);
  if (fd < 0) return false;
  ::close(fd_);
  fd_ = fd;
  return true;
}

LineTrace::~LineTrace() { ::close(fd_); }

// One write per line, so that a reader never sees half of one and nothing
// waits in a buffer.
void LineTrace::append(const std::string& line) {
  std::string_view rest = line;
  while (!rest.empty()) {
    const ssize_t n = ::write(fd_, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a full disk loses trace lines, never the program
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
}

void LineTrace::write(std::string_view direction, std::string_view device, std::string_view bytes) {
  append(clock_.stamp_text() + ' ' + std::string(direction) + ' ' + std::string(device) + ' ' + visible_bytes(bytes) +
         '\n');
}

void LineTrace::note(std::string_view text) { append(clock_.stamp_text() + " -- " + std::string(text) + '\n'); }

}  // namespace tarvok::platform
