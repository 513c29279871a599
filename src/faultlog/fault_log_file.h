// The fault history file: one line "date\ttime\tequipment\tfault\n" per entry,
// oldest first, no header. It is read in pieces (fault_log_reading.h), grows
// by the new records added at its end, and is written whole (atomically)
// only when the list changed otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "faultlog/fault_list.h"
#include "platform/files/appending_file.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_reading.h"

namespace tarvok::faultlog {

struct history_read {
  enum class result {
    read,           // the list holds the file's records
    missing,        // there is no such file: a new history
    unreadable,     // it exists but could not be read whole (reason)
    damaged,        // lines of it hold what no writer of it writes (reason: the first)
    out_of_memory,  // the list could not take every record
    close_failed,
  };
  result what = result::read;
  std::string reason;
  std::uintmax_t size = 0;  // read: the bytes of whole lines, where the next record goes
  bool torn = false;        // read: a last line cut short was dropped; the file wants mending
  std::size_t lines_left_out = 0;  // damaged: the lines whose records were not taken
};

// Appends the file's records to `list` and marks it saved. Of a damaged file
// it appends the records of every line that reads whole, or none when more
// lines are damaged than whole (then it is no history, whatever reads as one
// by chance). For anything else but `read` the list is to be thrown away.
history_read read_fault_log(const std::filesystem::path& path, fault_list& list,
                            const platform::file_reader& read = platform::read_file_in_pieces);

// Replaces the file with the whole list, atomically (platform/atomic_file.h),
// written in pieces; marks the list saved when that worked and gives the
// file's new length.
std::optional<platform::file_error> save_fault_log(const std::filesystem::path& path, fault_list& list,
                                                   const platform::piecewise_replacer& replace = platform::replace_file_in_pieces,
                                                   std::uintmax_t* size_written = nullptr);
// Adds the records appended since the last save at the end of the file, which
// must be `file_size` bytes long; marks the list saved when that worked.
// The list must have no removal since the last save.
platform::append_result append_new_faults(const std::filesystem::path& path, fault_list& list, std::uintmax_t file_size,
                                          const platform::file_appender& append = platform::append_to_file,
                                          std::uintmax_t* size_written = nullptr);

// The message for a failed save: "Cannot open TARVOK.FLT for writing" when the
// file could not be created, else "Cannot close TARVOK.FLT".
std::string save_failure_message(const platform::file_error& failure);

// One line as read: cut at its line feed, split at runs of tabs (leading tabs
// skipped), a DOS line end taken off; each piece cut to its member's size.
// Nothing for a line without any piece.
std::optional<std::array<std::string_view, 4>> fault_line_fields(std::string_view line);
// The same for a line already cut at its line feed.
std::optional<std::array<std::string_view, 4>> line_fields(std::string_view line);
std::optional<fault_entry> parse_fault_line(std::string_view line);

// "date\ttime\tequipment\tfault\n", added to `out`.
void append_fault_line(std::string& out, const record_fields& record);

}  // namespace tarvok::faultlog
