// The seven line rates, by `user_br` index, as the link counts with them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/serial/line_rates.h"

namespace tarvok::link {

using platform::line_rate;
using platform::line_rates;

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
