// Opening a kept file to read it whole. A folder of that name opens, and fails
// only at the first read, where the stream has nothing to say but that it
// failed; it is refused here as what it is, and so is anything but a regular
// file.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace tarvok::platform {

// A FIFO, a device or a socket of that name: never read (a FIFO would hang the program).
inline constexpr int not_a_regular_file = -1;

struct file_for_reading {
  std::FILE* file = nullptr;  // null when it could not be opened
  int error = 0;              // errno then: ENOENT (not there), EACCES, EISDIR, ...; or not_a_regular_file
};

file_for_reading open_for_reading(const std::filesystem::path& path);

// "Cannot open TARVOK.INI for read: Permission denied"
std::string cannot_open_for_read(std::string_view file_label, int error);

}  // namespace tarvok::platform
