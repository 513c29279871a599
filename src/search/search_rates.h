// The seven line rates a search tries, indexed like `user_br`, with the texts
// a found rate gives the Baud Rate field and `baud_text`, and how long a probe
// at that rate waits for its answer.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tarvok::search {

struct search_rate {
  std::uint32_t baud;
  std::string_view field_text;  // the Baud Rate field's text
  std::string_view baud_text;   // `baud_text`, from which the port speed is set
  std::uint32_t probe_ticks;    // answer time of one probe, in timer ticks
};

// By `user_br`: 0 9600, 1 4800, 2 2400, 3 1200, 4 600, 5 300, 6 19200.
inline constexpr std::array<search_rate, 7> search_rates{{
    {9600, "9600", "9600", 27},
    {4800, "4800", "4800", 27},
    {2400, "2400", "2400", 27},
    {1200, "1200", "1200", 32},
    {600, "600 ", "600", 36},
    {300, "300 ", "300", 45},
    {19200, "19200", "19200", 45},
}};

inline constexpr int rate_9600 = 0;
inline constexpr int rate_19200 = 6;

constexpr const search_rate& rate_at(int user_br) { return search_rates[static_cast<std::size_t>(user_br)]; }

}  // namespace tarvok::search
