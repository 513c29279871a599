// Replaces a file whole, so that a reader sees the old text or the new one,
// never part of either.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarvok::metrics {

// Writes `text` to FILE.tmp in the same folder, syncs it and renames it over
// FILE. On failure the temporary file is removed, FILE is left as it was, and
// the reason is returned (the system's text for the error, "No space left on
// device").
std::optional<std::string> replace_file(const std::filesystem::path& file, std::string_view text);

}  // namespace tarvok::metrics
