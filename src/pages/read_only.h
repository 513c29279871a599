// --read-only: a wall display. Polling, every page, F6 and the fault log's
// browsing work; what would send anything but the polls, or clear the fault
// history, is refused with one message on row 25.
#pragma once

#include <string_view>

#include "run/page_parts.h"

namespace tarvok::pages {

inline constexpr std::string_view no_programming = "values are not programmed";
inline constexpr std::string_view no_terminal_lines = "no terminal line is sent";
inline constexpr std::string_view no_macros = "no key macro is sent";
inline constexpr std::string_view no_line_changes = "the line settings are not changed";
inline constexpr std::string_view no_history_clearing = "the fault history is not cleared";
inline constexpr std::string_view no_macro_saving = "the key macros are not saved";

// True (and "read-only: <what>" on row 25) when the program runs read-only.
bool refused_as_read_only(const run::page_parts& p, std::string_view what);

}  // namespace tarvok::pages
