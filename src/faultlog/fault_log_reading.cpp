#include "faultlog/fault_log_reading.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "faultlog/fault_log_file.h"

namespace tarvok::faultlog {
namespace {

bool is_text(unsigned char c) { return (c >= 0x20 && c < 0x7f) || c == '\t' || c == '\r' || c == '\n'; }

// Sixteen bytes at a time (GCC's and Clang's vector types): a long history is
// nearly all text, and this keeps its check far cheaper than the reading.
using byte_block = unsigned char __attribute__((vector_size(16)));

bool all_text(std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t n = bytes.size();
  byte_block odd{};
  for (; n >= sizeof(byte_block); n -= sizeof(byte_block), p += sizeof(byte_block)) {
    byte_block c;
    std::memcpy(&c, p, sizeof c);
    // The subtraction wraps in unsigned bytes, so one comparison covers both ends: 0x1f gives 0xff
    // and 0x7f gives 0x5f, both flagged, while 0x7e gives 0x5e and passes. Tab, CR and LF are let
    // off on the next line.
    const auto control = (c - 0x20) >= 0x5f;  // below the space, or DEL and above
    odd |= reinterpret_cast<byte_block>(control & (c != '\t') & (c != '\r') & (c != '\n'));
  }
  std::uint64_t halves[2];
  std::memcpy(halves, &odd, sizeof halves);
  if ((halves[0] | halves[1]) != 0) return false;
  for (; n > 0; --n, ++p) {
    if (!is_text(static_cast<unsigned char>(*p))) return false;
  }
  return true;
}

std::string byte_at(unsigned char c, std::uintmax_t offset) {
  char text[64];
  std::snprintf(text, sizeof text, "byte 0x%02x at offset %ju", c, offset);
  return text;
}

}  // namespace

bool fault_log_reader::take(std::string_view bytes) {
  const bool checked = all_text(bytes);
  while (!bytes.empty() && !out_of_memory_) {
    const std::size_t room = longest_piece - carried_.size();
    const std::size_t span = std::min(room, bytes.size());
    const void* feed = std::memchr(bytes.data(), '\n', span);
    const std::size_t length = feed != nullptr ? static_cast<std::size_t>(static_cast<const char*>(feed) - bytes.data()) + 1 : span;
    const std::string_view part = bytes.substr(0, length);
    bytes.remove_prefix(length);
    if (feed == nullptr && length < room) {
      carried_.append(part);  // the piece goes on in the next bytes
      break;
    }
    if (carried_.empty()) {
      take_piece(part, checked);
    } else {
      carried_.append(part);
      take_piece(carried_, false);  // its start came with bytes of their own
      carried_.clear();
    }
  }
  return !out_of_memory_;
}

void fault_log_reader::finish() {
  if (!carried_.empty() && !out_of_memory_) take_piece(carried_, false);
  carried_.clear();
  if (out_of_memory_ || offset_ == line_start_) return;
  if (odd_at_ || too_long_) {
    leave_line_out();
    return;
  }
  // A line without its line feed is a record cut short: nothing of it is kept.
  while (list_.count() > records_at_line_start_) list_.remove(list_.tail());
  torn_ = true;
}

void fault_log_reader::take_piece(std::string_view piece, bool known_text) {
  if (!known_text) check_bytes(piece);
  const bool ends_line = piece.back() == '\n';
  offset_ += piece.size();
  if (!too_long_ && offset_ - line_start_ > longest_line + (ends_line ? 1 : 0)) {
    // What its first pieces gave goes too; the rest of it is not even split.
    too_long_ = true;
    while (list_.count() > records_at_line_start_) list_.remove(list_.tail());
  }
  if (!too_long_) {
    if (const auto fields = line_fields(ends_line ? piece.substr(0, piece.size() - 1) : piece)) {
      if (!list_.append((*fields)[0], (*fields)[1], (*fields)[2], (*fields)[3])) {
        out_of_memory_ = true;
        return;
      }
    }
  }
  if (ends_line) end_line();
}

// Notes just the first zero byte and the first odd byte; the verdict waits until the line or the
// file ends.
void fault_log_reader::check_bytes(std::string_view piece) {
  if (all_text(piece)) return;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    const auto c = static_cast<unsigned char>(piece[i]);
    if (c == 0 && !nul_at_) nul_at_ = offset_ + i;
    if (c != 0 && !is_text(c) && !odd_at_) {
      odd_at_ = offset_ + i;
      odd_byte_ = c;
    }
  }
}

void fault_log_reader::end_line() {
  if (odd_at_ || nul_at_ || too_long_) {
    leave_line_out();
  } else {
    ++whole_lines_;
  }
  line_start_ = offset_;
  records_at_line_start_ = list_.count();
  nul_at_.reset();
  odd_at_.reset();
  too_long_ = false;
}

void fault_log_reader::leave_line_out() {
  if (!damage_) damage_ = line_damage();
  while (list_.count() > records_at_line_start_) list_.remove(list_.tail());
  ++lines_left_out_;
}

std::optional<std::string> fault_log_reader::line_damage() const {
  if (odd_at_) return byte_at(odd_byte_, *odd_at_);
  if (nul_at_) return byte_at(0, *nul_at_);
  return "a line longer than " + std::to_string(longest_line) + " characters at offset " + std::to_string(line_start_);
}

}  // namespace tarvok::faultlog
