/*
 * Keeps the chained audit file. open_audit_trail picks up the hash and the numbers from the last
 * line, record appends a line and moves them on, and verify_audit_file walks a file from its first
 * line. The hash and the line number advance only after a successful append, so a failed one
 * leaves them fit for the next try.
 */
#include "audit/audit_trail.h"

#include <fstream>
#include <string>

#include "audit/audit_lines.h"
#include "platform/files/line_appending.h"

namespace tarvok::audit {
namespace {

// The last line of the file, read from its end: a trail is long.
std::optional<std::string> last_line(const std::filesystem::path& file, std::string& failure) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::symlink_status(file, ec);
  // A missing file gives an empty string and no failure, so the caller starts a new chain.
  // symlink_status does not follow links, so a symbolic link is refused below as no regular file.
  if (!std::filesystem::exists(status)) return std::string();
  std::ifstream in(file, std::ios::binary);
  if (!std::filesystem::is_regular_file(status) || !in) {
    failure = file.filename().string() + " cannot be read (not a regular file, or no permission)";
    return std::nullopt;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) {
    failure = file.filename().string() + " cannot be read";
    return std::nullopt;
  }
  std::streamoff start = size;
  std::string tail;
  // Reads blocks from the end until a line feed stands before the last line's text. A 10000-byte
  // file is read from 5904, then from 1808, then from 0, if no such line feed turns up earlier.
  while (start > 0) {
    const std::streamoff step = std::min<std::streamoff>(4096, start);
    start -= step;
    std::string piece(static_cast<std::size_t>(step), '\0');
    in.seekg(start);
    in.read(piece.data(), step);
    tail = piece + tail;
    const std::size_t end = tail.find_last_not_of('\n');
    if (end != std::string::npos && tail.rfind('\n', end) != std::string::npos) break;
  }
  const std::size_t end = tail.find_last_not_of('\n');
  if (end == std::string::npos) return std::string();
  const std::size_t begin = tail.rfind('\n', end);
  // For "a\nbc\n", end is 3 and begin is 1, so two characters from position 2 are taken: "bc".
  return tail.substr(begin == std::string::npos ? 0 : begin + 1, end + 1 - (begin == std::string::npos ? 0 : begin + 1));
}

}  // namespace

audit_trail open_audit_trail(const std::filesystem::path& file) {
  audit_trail trail;
  trail.file = file;
  trail.last_hash = std::string(chain_start);
  const std::optional<std::string> last = last_line(file, trail.failure);
  if (!last || last->empty()) return trail;
  if (const std::optional<read_line> read = read_audit_line(*last)) {
    trail.last_hash = read->hash;
    trail.next_line = read->number + 1;
    if (read->entry.command) trail.next_command = *read->entry.command + 1;
  } else {
    // A last line that does not read is itself chained on: --verify-audit names it.
    trail.last_hash = platform::sha256_hex(*last);
  }
  return trail;
}

bool record(audit_trail& trail, const audit_entry& entry) {
  if (!trail.failure.empty() && trail.next_line == 1) {
    // It could not be read at start: nothing goes on its chain until it reads.
    std::deque<audit_entry> kept = std::move(trail.recent);
    // Opening gives a trail with an empty `recent`, so the entries in memory are moved out before
    // and put back after.
    trail = open_audit_trail(trail.file);
    trail.recent = std::move(kept);
    if (!trail.failure.empty()) return false;
  }
  const std::string line = audit_line(entry, trail.next_line, trail.last_hash);
  if (const auto failure = platform::append_line(trail.file, line + "\n")) {
    trail.failure = trail.file.filename().string() + " not written: " + failure->reason();
    return false;
  }
  trail.failure.clear();
  // The chain goes on with the hash inside the line, which covers the line without its hash
  // member; hashing the finished line would give another value.
  trail.last_hash = read_audit_line(line)->hash;
  trail.recent.push_back(entry);
  // The kept entry gets the number its line was written under, and only then does the counter move
  // on.
  trail.recent.back().line = trail.next_line++;
  while (trail.recent.size() > recent_kept) trail.recent.pop_front();
  return true;
}

verification verify_audit_file(const std::filesystem::path& file) {
  verification v;
  std::ifstream in(file, std::ios::binary);
  // Opening a directory can succeed on some platforms, so the file type is checked as well.
  if (!in || !std::filesystem::is_regular_file(file)) {
    v.intact = false;
    v.reason = "cannot be read (no such file, no regular file, or no permission)";
    return v;
  }
  std::string expected_prev(chain_start);
  // Stops at the first line that fails, since later lines can only be judged against an unbroken
  // chain. An empty file is intact with 0 lines.
  for (std::string line; std::getline(in, line);) {
    ++v.lines;
    const std::optional<read_line> read = read_audit_line(line);
    if (!read) {
      v.reason = "line " + std::to_string(v.lines) + " is altered: it does not match its own hash";
    } else if (read->prev != expected_prev) {
      v.reason = "line " + std::to_string(v.lines) + " does not follow the line before it: a line was removed, added or moved";
    } else {
      expected_prev = read->hash;
      continue;
    }
    v.intact = false;
    v.first_broken = v.lines;
    return v;
  }
  return v;
}

}  // namespace tarvok::audit
