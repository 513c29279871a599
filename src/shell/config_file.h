// tarvok.ini: the six configuration lines, read at start and written after
// the setup dialog.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "link/line_rates.h"
#include "setup/user_setup.h"

namespace tarvok::shell {

using setup::configuration;
using setup::user_setup;

// Written at (6, 1) by the caller when the file cannot be opened.
inline constexpr std::string_view config_not_found_message = "ERROR --  file: tarvok.ini, not found!";

enum class config_read { loaded, not_found };

struct config_read_result {
  config_read outcome;
  std::optional<std::string> fatal;  // the message for fatal_error, when the stream failed
};

// Fills `config` from the file and sets config_loaded. A value whose line is
// missing, or whose line has no "=", keeps what it had.
config_read_result read_config_file(const std::filesystem::path& file, configuration& config);

// The six lines exactly as the file holds them.
std::string format_config(const user_setup& setup);

// Replaces the file as a whole (platform/atomic_file.h): a failure leaves the old file untouched.
// Returns the message for fatal_error on failure.
std::optional<std::string> write_config_file(const std::filesystem::path& file, const user_setup& setup);

// The rate texts by index live with the run state, below the shell.
using link::baud_text_for_index;

}  // namespace tarvok::shell
