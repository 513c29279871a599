// How the four texts of a record are kept small: a date or time of the usual
// form ("12/24/26", "10:11:12") as its six digits, and every other text
// (equipment names, fault texts, unusual dates) once, shared by all the
// records that have it. A record is then four numbers.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "faultlog/fault_entry.h"

namespace tarvok::faultlog {

struct packed_record {
  std::uint32_t date = 0;
  std::uint32_t time = 0;
  std::uint32_t equipment = 0;
  std::uint32_t fault = 0;
};

// A record's texts as views, with the room in which a packed date and time are spelled out.
struct record_fields {
  std::array<char, date_size> date_text{};
  std::array<char, time_size> time_text{};
  std::string_view date, time, equipment, fault;

  record_fields() = default;
  record_fields(const record_fields&) = delete;  // the views may point into this object
  record_fields& operator=(const record_fields&) = delete;
};

class record_texts {
 public:
  // Throws std::bad_alloc when a new text finds no memory.
  packed_record pack(std::string_view date, std::string_view time, std::string_view equipment, std::string_view fault);
  void unpack(const packed_record& record, record_fields& out) const;
  // Forgets every text; records packed before must not be unpacked after.
  void clear() noexcept;

 private:
  std::uint32_t clock_code(std::string_view text, char separator);
  std::uint32_t text_code(std::string_view text);
  std::uint32_t table_code(std::string_view text);
  std::string_view clock_text(std::uint32_t code, char separator, std::array<char, 8>& room) const;

  std::deque<std::string> texts_;  // a deque: its strings never move, so the views below stay good
  std::unordered_map<std::string_view, std::uint32_t> codes_;
  static constexpr std::uint32_t no_text = 0xffff'ffffu;
  std::array<std::uint32_t, 4> recent_{no_text, no_text, no_text, no_text};  // codes last asked for
  std::size_t next_recent_ = 0;
};

}  // namespace tarvok::faultlog
