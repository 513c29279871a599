// Adding text at the end of a file that is known to end where the last write
// left it: a fault history grows by one line per record without being
// written whole. The file is only ever longer by whole texts: a write that
// fails part way is cut off again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/files/atomic_file.h"

namespace tarvok::platform {

enum class append_outcome {
  appended,         // on the disk (fdatasync)
  file_differs,     // not the file last written: nothing added (failure.error says how, below)
  failed,           // nothing added: the file is as it was
  failed_and_torn,  // the text, or part of it, may be in the file: it no longer matches
};

struct append_result {
  append_outcome outcome = append_outcome::appended;
  // failed: create when the file could not be opened, write for the rest.
  // file_differs: ENOENT missing, ELOOP a symbolic link, EISDIR no regular
  // file, 0 another length than expected.
  file_error failure{file_error::step::write, 0};
};

// Appends `text` to the regular file `path` (never through a symbolic link)
// when it is `expected_size` bytes long, and syncs it.
append_result append_to_file(const std::filesystem::path& path, std::string_view text, std::uintmax_t expected_size);

using file_appender =
    std::function<append_result(const std::filesystem::path&, std::string_view text, std::uintmax_t expected_size)>;

}  // namespace tarvok::platform
