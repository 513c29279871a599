// What terminal mode reads from the lines it sends and the answers it
// prints: a device's new baud rate or parity, which the PC port follows.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvok::state {

// A baud-rate index (0 9600, 1 4800, 2 2400, 3 1200, 4 600, 5 300, 6 19200) with its rate.
struct baud_setting {
  int user_br;
  std::uint32_t rate;
};

// An answer that contains "BR_": the rate its value begins with ("19" is
// 19200, any other "1" 1200, then "2", "3", "4", "6", "9"); nothing for an
// answer without "BR_" or a value that names no rate (a refusal).
std::optional<baud_setting> baud_of_answer(std::string_view answer);
// An answer that contains "PS_": 0, 1 or 2 by the value's first letter E, O
// or N; nothing otherwise.
std::optional<int> parity_of_answer(std::string_view answer);
// A typed line whose first "/" is followed by "PS" sets the parity at once,
// by the fourth character after the "/" (N 2, O 1, E 0).
std::optional<int> parity_of_sent_line(std::string_view line);

}  // namespace tarvok::state
