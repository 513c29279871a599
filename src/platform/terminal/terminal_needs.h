// What the pages need of the terminal they are shown on, and the one line that
// tells the operator what is missing when no video mode can be set.
#pragma once

#include <array>
#include <string>

#include "platform/terminal/display.h"

namespace tarvok::platform {

inline constexpr int minimum_terminal_columns = 80;
inline constexpr int minimum_terminal_rows = 27;

bool large_enough(int rows, int columns);

// What is needed, what this terminal has and how to get there, from the
// configuration a failed mode leaves: not a terminal at all, too small, or a
// terminal type the program cannot drive.
std::string unusable_terminal_line(const video_config& config);

// Shown while the terminal is too small for the pages.
std::array<std::string, 2> too_small_message(int columns, int rows);

}  // namespace tarvok::platform
