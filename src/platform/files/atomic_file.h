// Replacing a file whole, so that a crash, a power cut or a full disk leaves
// the old contents or the new ones, never part of them: a temporary beside
// the file is written, synced and renamed over it, then the folder is synced.
// Used for every file the program keeps (configuration, fault history, key
// macros, metrics).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarvok::platform {

struct file_error {
  enum class step {
    create,  // the temporary could not be made
    write,   // writing, syncing or renaming it failed
  };
  step at;
  int error;  // errno
  std::string reason() const;  // the system's text for `error`
};

// Replaces `path` with `text`. The temporary is `temporary_path(path)`; it is
// opened without following a symbolic link and removed again on failure.
std::optional<file_error> replace_file(const std::filesystem::path& path, std::string_view text);

// What the program writes files with: replace_file, or a test's stand-in.
using file_replacer = std::function<std::optional<file_error>(const std::filesystem::path&, std::string_view)>;

// A long text made as it is written, so that it never has to be held whole:
// each call gives the next piece, an empty one at the end.
using text_pieces = std::function<std::string_view()>;
// replace_file with the text in pieces; the pieces are asked for in order, once.
std::optional<file_error> replace_file_in_pieces(const std::filesystem::path& path, const text_pieces& next_piece);
using piecewise_replacer = std::function<std::optional<file_error>(const std::filesystem::path&, const text_pieces&)>;

std::filesystem::path temporary_path(const std::filesystem::path& path);  // path + ".tmp"
// A temporary that a killed program left behind goes (a file or a link, never
// a folder); nothing when there is none.
void remove_stale_temporary(const std::filesystem::path& path);

}  // namespace tarvok::platform
