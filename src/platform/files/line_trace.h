// The line trace: every frame out and every answer in, one line each with a time stamp
// to the millisecond, appended and flushed as written so that `tail -f` follows it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/time/clock.h"

namespace tarvok::platform {

// Bytes as the trace shows them: printable ASCII as is, CR and LF as <CR> and <LF>,
// every other byte as <HH>.
std::string visible_bytes(std::string_view bytes);

class LineTrace {
 public:
  // Appends to the file at `path`; null and a reason in `error` when it cannot be opened.
  // A symbolic link is not followed: a link planted under the trace's name
  // would have the program append to whatever file it may write.
  static std::unique_ptr<LineTrace> open(const std::string& path, const Clock& clock, std::string& error);
  ~LineTrace();
  LineTrace(const LineTrace&) = delete;
  LineTrace& operator=(const LineTrace&) = delete;

  // "2026-12-22 12:00:01.234 tx switch 10 <10/ET_<CR>"
  void write(std::string_view direction, std::string_view device, std::string_view bytes);
  // A line about the port itself ("-- port /dev/ttyUSB0 lost").
  void note(std::string_view text);
  // Opens the path again by the same rules, so that a trace moved away (by
  // logrotate) goes on in a new file of its name. When that fails the trace
  // goes on in the file held, and `error` says why.
  bool reopen(std::string& error);
  const std::string& path() const { return path_; }

 private:
  LineTrace(int fd, std::string path, const Clock& clock) : fd_(fd), path_(std::move(path)), clock_(clock) {}
  void append(const std::string& line);

  int fd_;
  std::string path_;
  const Clock& clock_;
};

}  // namespace tarvok::platform
