// The fault history file: one line "date\ttime\tequipment\tfault\n" per entry,
// oldest first, no header. Both operations return the message with which the
// program must end, or nothing when all went well.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "faultlog/fault_list.h"

namespace tarvok::faultlog {

// Appends the file's entries to `list`. A missing or unreadable file is an empty
// history and no error.
std::optional<std::string> load_fault_log(const std::filesystem::path& path, fault_list& list);

// Replaces the file with the whole list. The list goes to a temporary file in
// the same folder that is synced and then renamed over the old one, so a crash,
// power cut or full disk leaves the old history or the new one, never part of it.
std::optional<std::string> save_fault_log(const std::filesystem::path& path, const fault_list& list);

// One line as read: cut at its line feed, split at runs of tabs (leading tabs
// skipped). Nothing for a line without any piece.
std::optional<fault_entry> parse_fault_line(std::string_view line);

}  // namespace tarvok::faultlog
