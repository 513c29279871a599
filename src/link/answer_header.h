// Which of the collected characters answer the frame outstanding. A device
// answers ">" address "/" mnemonic "_" value CR "]"; anything else on the line
// (noise, a late answer to an earlier frame) must never become a value.
#pragma once

#include <optional>
#include <string_view>

#include "link/link_state.h"

namespace tarvok::link {

// The answer to `frame` ("<" address "/" mnemonic "_" ...) in what was
// collected: from its ">" through the first "]" after it, or nothing. What
// stands before the answer is ignored. Addresses compare as numbers.
std::optional<std::string_view> find_answer(std::string_view collected, std::string_view frame);

// Keeps only the answer to `frame` in `collected` and returns true; without
// one, drops what came up to the last "]" (keeping a tail that may still grow
// into the answer) and returns false.
bool take_answer(response_text& collected, std::string_view frame);

}  // namespace tarvok::link
