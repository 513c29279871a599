// How the program ends from deep inside: an exception carrying the exit code,
// thrown only after the terminal has been restored.
#pragma once

#include <string_view>

namespace tarvok::run {
struct session;

struct program_exit {
  int code;
};

// Port closed, countdowns released, terminal restored; then the notes kept
// for that moment go to the error stream, as warnings.
void release_platform(session& m);
// "<3>ERROR: <message> (in <folder>)" on the error stream: each such message
// names one of the files the program keeps in its folder.
void write_error_line(session& m, std::string_view message);
// Writes the error line and ends with exit code 1.
[[noreturn]] void fatal_error(session& m, std::string_view message);

}  // namespace tarvok::run
