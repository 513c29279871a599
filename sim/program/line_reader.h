#pragma once

#include <optional>
#include <string>
#include <vector>

namespace simprog {

// Whole lines from a non-blocking descriptor (standard input).
class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}

  // Reads what is there; returns the completed lines. After end of input, open() is false.
  std::vector<std::string> read_lines();
  bool open() const { return open_; }
  int fd() const { return fd_; }

 private:
  int fd_;
  bool open_ = true;
  std::string pending_;
};

}  // namespace simprog
