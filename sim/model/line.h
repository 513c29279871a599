#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

using Time = std::chrono::nanoseconds;  // on the caller's clock, any fixed epoch

enum class Parity : std::uint8_t { even, odd, none };

struct LineSettings {
  std::uint32_t baud = 9600;
  Parity parity = Parity::even;
  friend bool operator==(const LineSettings&, const LineSettings&) = default;
};

// Start bit, 8 bits (7 data + parity, or 8 data) and 2 stop bits.
Time character_time(std::uint32_t baud);

// The 8-bit wire byte for a 7-bit char at 7E2/7O2 (bit 7 = parity bit), or ch as is at 8N2.
std::uint8_t frame_parity(std::uint8_t ch7, Parity p);

// What a UART at `own` reads from a wire byte: bits 0-6, and whether bit 7 breaks its setting.
struct LineChar {
  std::uint8_t ch = 0;
  bool parity_mismatch = false;
};
LineChar read_wire_byte(std::uint8_t wire_byte, Parity own);

struct TimedByte {
  Time at;  // when its stop bit ends at the receiver
  std::uint8_t byte;
};

// Rate index as the devices report it: 0 9600, 1 4800, 2 2400, 3 1200, 4 600, 5 300, 6 19200.
std::optional<int> rate_index(std::uint32_t baud);
std::optional<std::uint32_t> parse_baud(std::string_view text);

int parity_index(Parity p);
std::string_view parity_code(Parity p);  // "EV", "OD", "NO"
std::optional<Parity> parse_parity_code(std::string_view text);

}  // namespace sim
