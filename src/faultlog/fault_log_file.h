// The fault history file: one line "date\ttime\tequipment\tfault\n" per entry,
// oldest first, no header.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "faultlog/fault_list.h"
#include "platform/files/atomic_file.h"

namespace tarvok::faultlog {

// Appends the file's entries to `list` and marks it saved. A missing or
// unreadable file is an empty history and no error; otherwise the message with
// which the program must end.
std::optional<std::string> load_fault_log(const std::filesystem::path& path, fault_list& list);

// Replaces the file with the whole list, atomically (platform/atomic_file.h),
// and marks the list saved when that worked.
std::optional<platform::file_error> save_fault_log(const std::filesystem::path& path, fault_list& list,
                                                   const platform::file_replacer& replace = platform::replace_file);
// The message for a failed save: "Cannot open TARVOK.FLT for writing" when the
// file could not be created, else "Cannot close TARVOK.FLT".
std::string save_failure_message(const platform::file_error& failure);

// One line as read: cut at its line feed, split at runs of tabs (leading tabs
// skipped). Nothing for a line without any piece.
std::optional<fault_entry> parse_fault_line(std::string_view line);

}  // namespace tarvok::faultlog
