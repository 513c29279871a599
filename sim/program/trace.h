#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/line.h"

namespace simprog {

// Frames received and answers sent, one line each with seconds since start, on standard error.
class Trace {
 public:
  explicit Trace(bool enabled) : enabled_(enabled) {}

  void received(sim::Time at, std::uint8_t ch);
  void sent(sim::Time at, std::uint8_t ch);
  // An answer cut short (no ']') still gets its line once the line falls quiet.
  void line_quiet(sim::Time at);

 private:
  void print(sim::Time at, std::string_view direction, std::string& text);

  bool enabled_;
  std::string received_;
  std::string sent_;
};

}  // namespace simprog
