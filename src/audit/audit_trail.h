// tarvok.audit: every action on the installation, from every face, one chained
// line each, appended and synced before the action goes on the wire. The
// last entries stay in memory for the faces that show them.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "audit/audit_entry.h"

namespace tarvok::audit {

struct audit_trail {
  std::filesystem::path file;
  std::string last_hash{};          // of the last line; the chain's start before the first
  std::uint64_t next_line = 1;
  std::uint64_t next_command = 1;   // the number the lines of the next command share
  std::deque<audit_entry> recent;   // the last entries, oldest first
  std::string failure;              // why the last append failed; empty while appends work
};

inline constexpr std::size_t recent_kept = 1000;

// Continues the chain of the file there, from its last line (a new trail when
// it has none). An unreadable file is said in `failure`; nothing is appended
// to it until it reads.
audit_trail open_audit_trail(const std::filesystem::path& file);

// Appends the entry; false (with `failure` set) when it could not be written,
// and then the action it records must not be taken.
bool record(audit_trail& trail, const audit_entry& entry);

// What --verify-audit says of a file.
struct verification {
  bool intact = true;
  std::uint64_t lines = 0;
  std::uint64_t first_broken = 0;  // 1-based; 0 while intact
  std::string reason;
};

verification verify_audit_file(const std::filesystem::path& file);

}  // namespace tarvok::audit
