/*
 * Gathers bytes into one text for each direction and writes a text to standard error when its end
 * mark comes, CR for received and ']' for sent, or when it reaches longest_line bytes. print()
 * empties the text it is given, which starts the next line.
 */
#include "program/trace.h"

#include <chrono>
#include <cstdio>

#include "model/escapes.h"

namespace simprog {

namespace {

// Noise without a CR must not grow a line for ever.
constexpr std::size_t longest_line = 200;

}  // namespace

void Trace::received(sim::Time at, std::uint8_t ch) {
  if (!enabled_) return;
  received_ += static_cast<char>(ch);
  if (ch == '\r' || received_.size() >= longest_line) print(at, "rx", received_);
}

void Trace::sent(sim::Time at, std::uint8_t ch) {
  if (!enabled_) return;
  sent_ += static_cast<char>(ch);
  if (ch == ']' || sent_.size() >= longest_line) print(at, "tx", sent_);
}

void Trace::line_quiet(sim::Time at) {
  if (enabled_ && !sent_.empty()) print(at, "tx", sent_);
}

// The time shown is that of the call that ended the line, not of its first byte.
void Trace::print(sim::Time at, std::string_view direction, std::string& text) {
  const double seconds = std::chrono::duration<double>(at).count();
  std::fprintf(stderr, "[%10.3f] %.*s %s\n", seconds, static_cast<int>(direction.size()), direction.data(),
               sim::visible_text(text).c_str());
  std::fflush(stderr);
  text.clear();
}

}  // namespace simprog
