// The fault history this run keeps: the list, whether it has been read from
// its file yet, how many faults were recorded since start, and what is known
// of the file; and where it is kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "faultlog/fault_list.h"
#include "platform/files/appending_file.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_reading.h"

namespace tarvok::faultlog {

// tarvok.flt against the list.
struct history_file_state {
  bool exists = false;        // it holds the list's saved records; else the next save makes it
  std::uintmax_t size = 0;    // its length as last read or written: where the next record goes
  bool must_rewrite = false;  // it may differ from the saved records (a mend, a torn append): written whole next
  // It exists but could not be read whole ("unreadable (Permission denied)",
  // "is a symbolic link"): nothing is written over it, the records stay in
  // memory, and every save first tries to read it again.
  std::string unreadable;
  std::string kept_aside;  // the name damaged content was moved to at start
  std::size_t lines_left_out = 0;  // of it: damaged lines the history goes on without; 0: a new history
  std::optional<platform::file_error> failure;  // of the last save
};

struct fault_history {
  fault_list faults;
  bool loaded = false;       // nothing may overwrite the history file before it was read
  std::uint64_t logged = 0;  // records made since start
  history_file_state file;
};

// The history file and how it is read and written.
struct history_file {
  std::filesystem::path path;
  platform::piecewise_replacer replace = platform::replace_file_in_pieces;  // whole
  platform::file_appender append = platform::append_to_file;                // the new records at its end
  platform::file_reader read = platform::read_file_in_pieces;
};

}  // namespace tarvok::faultlog
