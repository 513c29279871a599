// The seven rates of the line, by `user_br` index: the one table of the
// rates, their texts, which of them are slow and how long a search probe at
// each waits for its answer.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tarvok::platform {

struct line_rate {
  std::uint32_t baud;
  std::string_view text;       // "9600", "600": `baud_text`, and what frames carry
  bool slow;                   // 600 and 300 baud: the longer poll windows and answer times
  std::uint32_t probe_ticks;   // answer time of one search probe, in timer ticks
};

// By `user_br`: 0 9600, 1 4800, 2 2400, 3 1200, 4 600, 5 300, 6 19200.
inline constexpr std::array<line_rate, 7> line_rates{{
    {9600, "9600", false, 27},
    {4800, "4800", false, 27},
    {2400, "2400", false, 27},
    {1200, "1200", false, 32},
    {600, "600", true, 36},
    {300, "300", true, 45},
    {19200, "19200", false, 45},
}};

// One of the seven rates.
constexpr bool is_line_rate(std::uint32_t baud) {
  for (const line_rate& r : line_rates) {
    if (r.baud == baud) return true;
  }
  return false;
}

}  // namespace tarvok::platform
