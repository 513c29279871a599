// The reading rules of the history file, applied to its bytes as they come:
// lines are read in pieces of at most 127 characters (the rest of a longer
// line is a piece of its own), each piece is one record (parse_fault_line).
// Beside that it judges the text. A last line without its line feed is a
// record that a kill or a power cut cut short while it was added: its
// records are dropped. A line holding what no writer of the file writes
// (bytes other than printable text, tabs, CR and LF; far longer than any
// record) is damaged: it is left out whole and reading goes on, so that one
// bad line does not cost the records around it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "faultlog/fault_list.h"

namespace tarvok::faultlog {

inline constexpr std::size_t longest_piece = 127;
// A record is at most 59 characters; hand-edited lines with runs of tabs may
// be longer, but not this long.
inline constexpr std::size_t longest_line = 1024;

class fault_log_reader {
 public:
  explicit fault_log_reader(fault_list& list) : list_(list) {}

  // The next bytes of the file; false once reading can stop (no memory).
  bool take(std::string_view bytes);
  // At the end of the file: the last piece, and the cut-short line's records dropped.
  void finish();

  bool out_of_memory() const { return out_of_memory_; }
  // The first damaged line's fault, for the operator; nothing when no line was damaged.
  const std::optional<std::string>& damage() const { return damage_; }
  std::size_t lines_left_out() const { return lines_left_out_; }
  std::size_t whole_lines() const { return whole_lines_; }
  // Bytes up to and with the last line feed: where the next record goes.
  std::uintmax_t whole_lines_size() const { return line_start_; }
  bool torn() const { return torn_; }

 private:
  void take_piece(std::string_view piece, bool known_text);
  void check_bytes(std::string_view piece);
  void end_line();
  // Drops what the line being read gave, and counts it as left out.
  void leave_line_out();
  std::optional<std::string> line_damage() const;

  fault_list& list_;
  std::string carried_;              // the start of a piece that the last bytes cut
  std::uintmax_t offset_ = 0;        // of the next byte taken
  std::uintmax_t line_start_ = 0;    // offset of the line being read
  std::size_t records_at_line_start_ = 0;
  // In the line being read: a NUL is what a power cut may leave at the end
  // of a file, elsewhere it is damage; any other byte that is no text is
  // damage anywhere. The first of each, with its offset.
  std::optional<std::uintmax_t> nul_at_;
  std::optional<std::uintmax_t> odd_at_;
  unsigned char odd_byte_ = 0;
  bool too_long_ = false;  // the line being read passed longest_line: the rest of it is skipped
  bool torn_ = false;
  bool out_of_memory_ = false;
  std::optional<std::string> damage_;
  std::size_t lines_left_out_ = 0;
  std::size_t whole_lines_ = 0;
};

}  // namespace tarvok::faultlog
