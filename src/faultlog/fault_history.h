// The fault history this run keeps: the list, whether it has been read from
// its file yet, and how many faults were recorded since start; and where it
// is kept.
#pragma once

#include <cstdint>
#include <filesystem>

#include "faultlog/fault_list.h"
#include "platform/files/atomic_file.h"

namespace tarvok::faultlog {

struct fault_history {
  fault_list faults;
  bool loaded = false;     // nothing may overwrite the history file before it was read
  std::uint64_t logged = 0;  // records made since start
};

// The history file and how it is written.
struct history_file {
  std::filesystem::path path;
  platform::file_replacer replace = platform::replace_file;
};

}  // namespace tarvok::faultlog
