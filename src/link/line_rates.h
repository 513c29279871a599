// The seven line rates, by `user_br` index: the one table of the rates, their
// texts, which of them are slow and how long a search probe at each waits.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvok::link {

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

inline constexpr int rate_9600 = 0;
inline constexpr int rate_19200 = 6;

// The rate of an index; null for an index that names none.
constexpr const line_rate* rate_of_index(int user_br) {
  if (user_br < 0 || user_br >= static_cast<int>(line_rates.size())) return nullptr;
  return &line_rates[static_cast<std::size_t>(user_br)];
}
// An index that names no rate counts as fast.
constexpr bool slow_rate(int user_br) {
  const line_rate* rate = rate_of_index(user_br);
  return rate != nullptr && rate->slow;
}

// "9600" ... "19200" for the indexes 0 to 6, "" for any other.
std::string baud_text_for_index(int user_br);
// Index 0 to 6 of a baud rate text ("9600", "19200", ...; trailing blanks
// allowed); -1 for a text that names none of the seven rates.
int baud_index(std::string_view rate);
// The Baud Rate field's text of a rate the devices report: five wide ("600  ").
std::string rate_field_text(int user_br);
// The rate after `user_br` going up, from 19200 round to 300.
int next_faster_rate(int user_br);
// The index a device's rate text names by its first digits: "19" is 19200,
// any other "1" 1200, then "2", "3", "4", "6", "9"; nothing for another start.
std::optional<int> rate_named_by_first_digits(std::string_view text);

}  // namespace tarvok::link
