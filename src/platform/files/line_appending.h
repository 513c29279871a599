// A line at the end of a log that is only ever added to: the file is made
// when it is missing (only its owner may read it), never through a symbolic
// link, and the line is on the disk before the call returns.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/files/atomic_file.h"

namespace tarvok::platform {

// Appends `line` (its line feed included) with O_APPEND and fdatasync.
std::optional<file_error> append_line(const std::filesystem::path& path, std::string_view line);

// The SHA-256 of `text`, in 64 lower-case hexadecimal digits.
std::string sha256_hex(std::string_view text);

}  // namespace tarvok::platform
