#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace sim {

// A frame as heard: the text between '<' and CR, and whether any character broke parity.
struct RawFrame {
  std::string text;
  bool parity_error = false;
};

// Collects characters into frames. Bytes before '<' are noise; a '<' restarts the frame.
class FrameAssembler {
 public:
  // Longest frame a device takes, counting '<' and CR.
  static constexpr std::size_t max_length = 64;

  std::optional<RawFrame> push(std::uint8_t ch, bool parity_mismatch);
  void reset();

 private:
  bool active_ = false;
  bool too_long_ = false;
  RawFrame frame_;
};

struct Frame {
  int address = 0;
  std::string mnemonic;
  std::string value;  // empty: a query
  bool parity_error = false;
};

// nullopt for frames that get no answer: bad address, no '_', nothing after '/'.
std::optional<Frame> parse_frame(const RawFrame& raw);

}  // namespace sim
