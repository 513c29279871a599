/*
 * Packs a record's texts into numbers and spells them out again. A text that is no plain date or
 * time is looked for among the last few codes, then in the table, and stored only when both miss.
 * Unpacked views point into the stored strings or the caller's own buffers, so they end with the
 * next clear or the next use of those buffers.
 */
#include "faultlog/record_texts.h"

namespace tarvok::faultlog {
namespace {

// Codes with this bit name a kept text; without it they are a date's or time's digits.
constexpr std::uint32_t kept_text = 0x8000'0000u;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// "DD?DD?DD" with `separator` for ?: its six digits as one number, else nothing.
bool six_digits(std::string_view text, char separator, std::uint32_t& value) {
  if (text.size() != 8 || text[2] != separator || text[5] != separator) return false;
  const char* t = text.data();
  if (!is_digit(t[0]) || !is_digit(t[1]) || !is_digit(t[3]) || !is_digit(t[4]) || !is_digit(t[6]) || !is_digit(t[7])) {
    return false;
  }
  const auto d = [t](int i) { return static_cast<std::uint32_t>(t[i] - '0'); };
  // "12/24/26" gives 122426 and "00:05:09" gives 509. The largest result, 999999, stays far below
  // the kept_text bit. Only the form is checked, so "99/99/99" is packed this way too.
  value = ((((d(0) * 10 + d(1)) * 10 + d(3)) * 10 + d(4)) * 10 + d(6)) * 10 + d(7);
  return true;
}

}  // namespace

packed_record record_texts::pack(std::string_view date, std::string_view time, std::string_view equipment,
                                 std::string_view fault) {
  return {clock_code(date, '/'), clock_code(time, ':'), text_code(equipment), text_code(fault)};
}

void record_texts::unpack(const packed_record& record, record_fields& out) const {
  out.date = clock_text(record.date, '/', out.date_text);
  out.time = clock_text(record.time, ':', out.time_text);
  out.equipment = texts_[record.equipment];
  out.fault = texts_[record.fault];
}

void record_texts::clear() noexcept {
  codes_.clear();
  texts_.clear();
  recent_.fill(no_text);
}

std::uint32_t record_texts::clock_code(std::string_view text, char separator) {
  std::uint32_t digits = 0;
  if (six_digits(text, separator, digits)) return digits;
  // The mark tells clock_text that this is an index: text 5 becomes 0x80000005. Equipment and
  // fault codes go without it, as they are always indexes.
  return text_code(text) | kept_text;
}

std::uint32_t record_texts::text_code(std::string_view text) {
  // Records come in runs of the same equipment and fault: the last few texts
  // are looked at before the table.
  for (const std::uint32_t recent : recent_) {
    // An unused slot holds no_text, which fails the size check before it could index the store.
    if (recent < texts_.size() && texts_[recent] == text) return recent;
  }
  const std::uint32_t code = table_code(text);
  recent_[next_recent_] = code;
  next_recent_ = (next_recent_ + 1) % recent_.size();
  return code;
}

std::uint32_t record_texts::table_code(std::string_view text) {
  if (const auto found = codes_.find(text); found != codes_.end()) return found->second;
  const auto code = static_cast<std::uint32_t>(texts_.size());
  // The table's key must view the stored string, because the caller's text may not last.
  const std::string& kept = texts_.emplace_back(text);
  try {
    codes_.emplace(kept, code);
  } catch (...) {
    // Without its table entry the string could not be found again, so it is taken back and store
    // and table stay in step.
    texts_.pop_back();
    throw;
  }
  return code;
}

std::string_view record_texts::clock_text(std::uint32_t code, char separator, std::array<char, 8>& room) const {
  if ((code & kept_text) != 0) return texts_[code & ~kept_text];
  // Filled from the right, which restores leading zeros: 509 with ':' becomes "00:05:09".
  for (int i = 7; i >= 0; --i) {
    if (i == 2 || i == 5) {
      room[static_cast<std::size_t>(i)] = separator;
      continue;
    }
    room[static_cast<std::size_t>(i)] = static_cast<char>('0' + code % 10);
    code /= 10;
  }
  return {room.data(), room.size()};
}

}  // namespace tarvok::faultlog
