// A probe goes out at even parity. A device at another parity hears it
// garbled and answers with its parity error: "?6 PARITY ERROR" at odd parity,
// "?6  PARITY ERROR" (two blanks) without parity. So the answer itself tells
// the device's parity.
#pragma once

#include <string_view>

namespace tarvok::search {

// The parity index (`user_ps`: 0 even, 1 odd, 2 none) of the device that
// sent `answer`. An answer with '?' is odd unless the character after its
// first blank is a blank too; one with '?' but no blank at all is taken as
// odd as well: only that second blank says "no parity".
int parity_of_answer(std::string_view answer);

}  // namespace tarvok::search
