// The answer to a programming command: a value the device confirms is shown,
// any other answer is a refusal, shown as "LOCK" or "ERR" for 27 ticks before
// the old value returns. The page shown judges the value (run/page.h,
// `take_answer`); the main loop ends the edit afterwards.
#pragma once

#include <string>
#include <string_view>

namespace tarvok::run {
struct monitor;
}

namespace tarvok::input {

// The value of an answer: after its first "_", up to the first carriage
// return, at most an edit buffer long; nothing when it has no "_".
std::string answer_value(std::string_view answer);

// Takes the answer in the response buffer and empties it.
void take_programming_answer(run::monitor& m);

}  // namespace tarvok::input
