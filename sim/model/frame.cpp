/*
 * Turns received characters into addressed commands in two steps. The assembler keeps its state
 * between calls and yields a raw frame only when CR ends one; parse_frame then splits that text,
 * without any state, at the first '/' and the first '_' after it. A parity mismatch stops neither
 * step but travels along as a flag, so the caller can still tell which address was meant.
 */
#include "model/frame.h"

#include <algorithm>
#include <string_view>

namespace sim {

namespace {

constexpr std::uint8_t frame_start = '<';
constexpr std::uint8_t frame_end = '\r';

// Addresses above 255 match no device; capping keeps long digit runs from overflowing.
std::optional<int> parse_frame_address(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = std::min(value * 10 + (c - '0'), 100000);
  }
  return value;
}

}  // namespace

std::optional<RawFrame> FrameAssembler::push(std::uint8_t ch, bool parity_mismatch) {
  if (ch == frame_start) {
    active_ = true;
    too_long_ = false;
    frame_ = {};
    frame_.parity_error = parity_mismatch;
    return std::nullopt;
  }
  if (!active_) return std::nullopt;
  frame_.parity_error = frame_.parity_error || parity_mismatch;
  if (ch == frame_end) {
    active_ = false;
    // Text of 62 characters passes, 64 with '<' and CR; a 63rd drops the whole frame rather than
    // cutting it short.
    if (too_long_) return std::nullopt;
    return std::move(frame_);
  }
  // '<' and CR take two of the characters.
  if (frame_.text.size() + 2 >= max_length)
    too_long_ = true;
  else
    frame_.text.push_back(static_cast<char>(ch));
  return std::nullopt;
}

void FrameAssembler::reset() {
  active_ = false;
  too_long_ = false;
  frame_ = {};
}

std::optional<Frame> parse_frame(const RawFrame& raw) {
  const std::string_view text = raw.text;
  const auto slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const auto address = parse_frame_address(text.substr(0, slash));
  if (!address) return std::nullopt;
  const auto body = text.substr(slash + 1);
  if (body.empty()) return std::nullopt;
  const auto underscore = body.find('_');
  // "10/ULS_" gives an empty value, while "10/ULS" is refused.
  if (underscore == std::string_view::npos) return std::nullopt;
  return Frame{*address, std::string(body.substr(0, underscore)),
               std::string(body.substr(underscore + 1)), raw.parity_error};
}

}  // namespace sim
