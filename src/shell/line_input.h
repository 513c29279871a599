// Keys from the console while the program is starting.
#pragma once

#include <cstddef>
#include <string>

namespace tarvok::run {
struct session;
}

namespace tarvok::shell {
using run::session;

// Sleeps until a key is waiting (or a terminating signal ends the program).
void wait_for_key(session& m);
// One line typed by the operator, echoed at the text position, up to Enter.
// Backspace erases; extended keys are ignored; characters past `capacity` are
// not taken, so the line never outgrows its buffer.
std::string read_echoed_line(session& m, std::size_t capacity);
// Reads one keystroke (both codes of an extended key) and discards it.
void discard_key(session& m);

}  // namespace tarvok::shell
