#include "faultlog/fault_log_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <new>

namespace tarvok::faultlog {
namespace {

constexpr std::string_view out_of_memory = "out of memory - clear TARVOK.FLT";
constexpr std::string_view cannot_open = "Cannot open TARVOK.FLT for writing";
constexpr std::string_view cannot_close = "Cannot close TARVOK.FLT";

// Lines are read in pieces of at most this many characters; the rest of a longer
// line comes as the next piece and is handled as a line of its own.
constexpr std::size_t longest_piece = 127;

bool read_piece(std::FILE* file, std::string& piece) {
  piece.clear();
  int c = 0;
  while (piece.size() < longest_piece && (c = std::getc(file)) != EOF) {
    piece.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return !piece.empty();
}

// Reads every piece into the list; false when memory ran out.
bool read_entries(std::FILE* file, fault_list& list) {
  try {
    std::string piece;
    while (read_piece(file, piece)) {
      const auto entry = parse_fault_line(piece);
      if (entry && list.append(*entry) == nullptr) return false;
    }
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

std::string format_entries(const fault_list& list) {
  std::string text;
  for (const auto& e : list) text += e.date + '\t' + e.time + '\t' + e.equipment + '\t' + e.fault + '\n';
  return text;
}

}  // namespace

std::optional<fault_entry> parse_fault_line(std::string_view line) {
  line = line.substr(0, line.find('\n'));
  // A history written on the original DOS system ends its lines with CR LF.
  if (line.ends_with('\r')) line.remove_suffix(1);
  std::array<std::string_view, 4> pieces{};
  std::size_t found = 0;
  std::size_t pos = line.find_first_not_of('\t');
  while (pos != std::string_view::npos && found < pieces.size()) {
    const std::size_t end = std::min(line.find('\t', pos), line.size());
    pieces[found++] = line.substr(pos, end - pos);
    pos = line.find_first_not_of('\t', end);
  }
  // Blank lines (also the line feed left over when a line filled a whole piece)
  // are skipped; a line with fewer pieces keeps what it has, the rest empty.
  if (found == 0) return std::nullopt;
  // The fault text ends the line, so a CR at its end would be taken for a DOS
  // line end when the saved file is read back: it is not part of the text.
  std::string_view fault = pieces[3].substr(0, fault_size);
  while (fault.ends_with('\r')) fault.remove_suffix(1);
  return make_fault_entry(pieces[0], pieces[1], pieces[2], fault);
}

std::optional<std::string> load_fault_log(const std::filesystem::path& path, fault_list& list) {
  std::FILE* file = std::fopen(path.c_str(), "r");
  // The list is not marked saved: the next save creates the file.
  if (file == nullptr) return std::nullopt;
  const bool complete = read_entries(file, list);
  const bool closed = std::fclose(file) == 0;
  list.mark_saved();
  if (!complete) return std::string(out_of_memory);
  if (!closed) return std::string(cannot_close);
  return std::nullopt;
}

std::optional<platform::file_error> save_fault_log(const std::filesystem::path& path, fault_list& list,
                                                   const platform::file_replacer& replace) {
  std::string text;
  try {
    text = format_entries(list);
  } catch (const std::bad_alloc&) {
    return platform::file_error{platform::file_error::step::write, ENOMEM};
  }
  if (auto failure = replace(path, text)) return failure;
  list.mark_saved();
  return std::nullopt;
}

std::string save_failure_message(const platform::file_error& failure) {
  return std::string(failure.at == platform::file_error::step::create ? cannot_open : cannot_close);
}

}  // namespace tarvok::faultlog
