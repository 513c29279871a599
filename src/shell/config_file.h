// tarvok.ini: the six configuration lines, read at start and written after
// the setup dialog.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/line_rates.h"
#include "setup/user_setup.h"

namespace tarvok::shell {

using setup::configuration;
using setup::user_setup;

// Written at (6, 1) by the caller when the file cannot be opened.
inline constexpr std::string_view config_not_found_message = "ERROR --  file: tarvok.ini, not found!";

enum class config_read { loaded, not_found, unreadable };

// A line that does not hold "= " and a number its setting can take (a damaged
// or binary file, a hand edit without the blanks), or one that is missing. Its
// setting is read by the same rules all the same; the operator is told.
struct unread_line {
  int number = 0;     // 1 to 6
  std::string text;   // as read, up to a NUL and without the line end
  bool missing = false;
};

struct config_read_result {
  config_read outcome;
  std::optional<std::string> fatal;  // the message for fatal_error: a file that is there but
                                     // cannot be read (never taken as missing), a failed stream
  std::vector<unread_line> unread;   // in file order
};

// Fills `config` from the file and sets config_loaded. A value whose line is
// missing, or whose line has no "=", keeps what it had.
config_read_result read_config_file(const std::filesystem::path& file, configuration& config);

// One line for the operator, at most `width` characters:
// line 4 "user_br = 9" could not be read (user_br = 0 to 6)
// line 5 is missing (user_ps = 0 to 2)
std::string unread_line_text(const unread_line& line, std::size_t width);

// The six lines exactly as the file holds them.
std::string format_config(const user_setup& setup);

// Replaces the file as a whole (platform/atomic_file.h): a failure leaves the old file untouched.
// Returns the message for fatal_error on failure.
std::optional<std::string> write_config_file(const std::filesystem::path& file, const user_setup& setup);

// The rate texts by index live with the run state, below the shell.
using link::baud_text_for_index;

}  // namespace tarvok::shell
