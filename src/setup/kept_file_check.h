// A file named on the command line must not be one of the files the terminal
// keeps: --metrics replaces its file every cycle and --trace appends to its
// own, and either would ruin the fault history, the configuration or the key
// macros, break the audit trail's chain or spoil the tokens.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvok::setup {

// The message that refuses `file` for `option` ("--trace") when it is
// tarvok.ini, tarvok.flt, tarvok.key, tarvok.audit or tarvok.tokens of one of `folders`, through any path,
// symbolic link or hard link that leads there.
std::optional<std::string> refuse_kept_file(std::string_view option, const std::filesystem::path& file,
                                            const std::vector<std::filesystem::path>& folders);

// A file an option names: "--trace" and its path.
struct named_file {
  std::string_view option;
  std::filesystem::path file;
};

// The refusal of the first of `files` that is a kept file; nothing when none is.
std::optional<std::string> refuse_kept_files(const std::vector<named_file>& files,
                                             const std::vector<std::filesystem::path>& folders);

}  // namespace tarvok::setup
