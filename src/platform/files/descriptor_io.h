// The steps every file writer here takes on a descriptor, each retried when a
// signal interrupts it.
#pragma once

#include <filesystem>
#include <string_view>

namespace tarvok::platform {

// Opens `path` with `flags` (and `mode` when it creates); -1 with errno on failure.
int open_retrying(const char* path, int flags, int mode = 0);
// Writes all of `text`; false with errno on failure (EIO when nothing could be written).
bool write_all(int fd, std::string_view text);
bool sync_all(int fd);   // fsync
bool sync_data(int fd);  // fdatasync: the contents and the size, not the times
// Closes; the errno of a failure, or 0. A close interrupted by a signal has
// still released the descriptor on Linux, so EINTR is no failure.
int close_descriptor(int fd);
// Makes a rename or a new name in the file's folder durable; false when the
// folder could not be opened or synced.
bool sync_folder_of(const std::filesystem::path& file);

}  // namespace tarvok::platform
