#include "faultlog/fault_log_file.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "faultlog/fault_log_reading.h"

namespace tarvok::faultlog {
namespace {

constexpr std::string_view cannot_open = "Cannot open TARVOK.FLT for writing";
constexpr std::string_view cannot_close = "Cannot close TARVOK.FLT";
// How much of the file is made at a time when it is written whole.
constexpr std::size_t piece_size = 64 * 1024;

history_read found(history_read::result what, std::string reason = {}) { return {what, std::move(reason), 0, false, 0}; }

history_read unreadable(const platform::read_failure& failure) {
  using step = platform::read_failure::step;
  if (failure.at == step::open && failure.error == ENOENT) return found(history_read::result::missing);
  if (failure.at == step::close) return found(history_read::result::close_failed, std::strerror(failure.error));
  if (failure.at == step::not_a_file) return found(history_read::result::unreadable, "is not a file");
  if (failure.at == step::open && failure.error == ELOOP) return found(history_read::result::unreadable, "is a symbolic link");
  return found(history_read::result::unreadable, std::string("unreadable (") + std::strerror(failure.error) + ")");
}

// The first tab from `at`, or `end`; eight characters at a time (a byte of a
// word is zero exactly where the word xor tabs has it), as every line of a
// long file is split here.
const char* next_tab(const char* at, const char* const end) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t ones = 0x0101'0101'0101'0101u;
    constexpr std::uint64_t low7 = 0x7f7f'7f7f'7f7f'7f7fu;
    for (; end - at >= 8; at += 8) {
      std::uint64_t word;
      std::memcpy(&word, at, sizeof word);
      const std::uint64_t y = word ^ (ones * '\t');
      const std::uint64_t zero_bytes = ~(((y & low7) + low7) | y | low7);
      if (zero_bytes != 0) return at + std::countr_zero(zero_bytes) / 8;
    }
  }
  while (at != end && *at != '\t') ++at;
  return at;
}

void append_lines_from(std::string& out, const fault_list& list, fault_list::iterator from) {
  record_fields record;
  for (; from != list.end(); ++from) {
    list.fields(from, record);
    append_fault_line(out, record);
  }
}

}  // namespace

std::optional<std::array<std::string_view, 4>> fault_line_fields(std::string_view line) {
  return line_fields(line.substr(0, line.find('\n')));
}

std::optional<std::array<std::string_view, 4>> line_fields(std::string_view line) {
  // A history written on the original DOS system ends its lines with CR LF.
  if (line.ends_with('\r')) line.remove_suffix(1);
  std::array<std::string_view, 4> pieces{};
  std::size_t found = 0;
  const char* at = line.data();
  const char* const end = at + line.size();
  while (found < pieces.size()) {
    while (at != end && *at == '\t') ++at;
    if (at == end) break;
    const char* const start = at;
    at = next_tab(at, end);
    pieces[found++] = std::string_view(start, static_cast<std::size_t>(at - start));
  }
  // Blank lines (also the line feed left over when a line filled a whole piece)
  // are skipped; a line with fewer pieces keeps what it has, the rest empty.
  if (found == 0) return std::nullopt;
  // The fault text ends the line, so a CR at its end would be taken for a DOS
  // line end when the saved file is read back: it is not part of the text.
  std::string_view fault = pieces[3].substr(0, fault_size);
  while (fault.ends_with('\r')) fault.remove_suffix(1);
  return std::array<std::string_view, 4>{pieces[0].substr(0, date_size), pieces[1].substr(0, time_size),
                                         pieces[2].substr(0, equipment_size), fault};
}

std::optional<fault_entry> parse_fault_line(std::string_view line) {
  const auto fields = fault_line_fields(line);
  if (!fields) return std::nullopt;
  return make_fault_entry((*fields)[0], (*fields)[1], (*fields)[2], (*fields)[3]);
}

void append_fault_line(std::string& out, const record_fields& record) {
  out.append(record.date).append(1, '\t').append(record.time).append(1, '\t');
  out.append(record.equipment).append(1, '\t').append(record.fault).append(1, '\n');
}

history_read read_fault_log(const std::filesystem::path& path, fault_list& list, const platform::file_reader& read) {
  const std::size_t earlier = list.count();
  fault_log_reader reader(list);
  const auto failure = read(path, [&reader](std::string_view bytes) { return reader.take(bytes); });
  if (failure && failure->at != platform::read_failure::step::close) return unreadable(*failure);
  reader.finish();
  if (reader.out_of_memory()) return found(history_read::result::out_of_memory);
  if (reader.damage()) {
    if (reader.lines_left_out() > reader.whole_lines()) {
      while (list.count() > earlier) list.remove(list.tail());
    }
    list.mark_saved();
    history_read damaged = found(history_read::result::damaged, *reader.damage());
    damaged.lines_left_out = reader.lines_left_out();
    return damaged;
  }
  if (failure) return unreadable(*failure);
  list.mark_saved();
  return {history_read::result::read, {}, reader.whole_lines_size(), reader.torn(), 0};
}

std::optional<platform::file_error> save_fault_log(const std::filesystem::path& path, fault_list& list,
                                                   const platform::piecewise_replacer& replace,
                                                   std::uintmax_t* size_written) {
  std::string piece;
  fault_list::iterator next = list.begin();
  std::uintmax_t size = 0;
  record_fields record;
  bool no_memory = false;
  const auto failure = replace(path, [&]() -> std::string_view {
    piece.clear();
    try {
      for (; next != list.end() && piece.size() < piece_size; ++next) {
        list.fields(next, record);
        append_fault_line(piece, record);
      }
    } catch (const std::bad_alloc&) {
      no_memory = true;
      piece.clear();
    }
    size += piece.size();
    return piece;
  });
  if (failure) return failure;
  // Out of memory the file ended early; the list stays unsaved, the next save writes it again.
  if (no_memory) return platform::file_error{platform::file_error::step::write, ENOMEM};
  list.mark_saved();
  if (size_written != nullptr) *size_written = size;
  return std::nullopt;
}

platform::append_result append_new_faults(const std::filesystem::path& path, fault_list& list, std::uintmax_t file_size,
                                          const platform::file_appender& append, std::uintmax_t* size_written) {
  fault_list::iterator first_new = list.end();
  for (std::size_t i = 0; i < list.unsaved_appends(); ++i) --first_new;
  std::string text;
  try {
    append_lines_from(text, list, first_new);
  } catch (const std::bad_alloc&) {
    return {platform::append_outcome::failed, {platform::file_error::step::write, ENOMEM}};
  }
  const platform::append_result result = text.empty() ? platform::append_result{} : append(path, text, file_size);
  if (result.outcome != platform::append_outcome::appended) return result;
  list.mark_saved();
  if (size_written != nullptr) *size_written = file_size + text.size();
  return result;
}

std::string save_failure_message(const platform::file_error& failure) {
  return std::string(failure.at == platform::file_error::step::create ? cannot_open : cannot_close);
}

}  // namespace tarvok::faultlog
