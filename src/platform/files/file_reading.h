// Reading a file from its start in pieces as they come, so that a long file
// is never held whole; never through a symbolic link, and only a regular file.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace tarvok::platform {

struct read_failure {
  enum class step {
    open,        // error: ENOENT when there is no such file, ELOOP for a symbolic link, ...
    not_a_file,  // opened, but a folder or another kind of file
    read,        // error: a read failed part way
    close,
  };
  step at;
  int error = 0;  // errno, 0 for not_a_file
};

// Takes the next piece; false stops the reading (no failure).
using piece_taker = std::function<bool(std::string_view piece)>;

std::optional<read_failure> read_file_in_pieces(const std::filesystem::path& path, const piece_taker& take);

// What the program reads files with: read_file_in_pieces, or a test's stand-in.
using file_reader = std::function<std::optional<read_failure>(const std::filesystem::path&, const piece_taker&)>;

}  // namespace tarvok::platform
