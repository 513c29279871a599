/*
 * Converts the key macros between their table and the text of their file, and handles loading,
 * first creation and saving. Loading gathers the whole file before parsing it, so the caller's
 * table changes only once reading or creating the file has succeeded. Writing goes through the
 * `replace` function passed in, and its errors become one of two fixed messages.
 */
#include "input/key_macro_file.h"

#include <array>
#include <cerrno>
#include <cstdio>

#include "platform/files/file_for_reading.h"

namespace tarvok::input {
namespace {

constexpr std::string_view cannot_open_for_write = "Cannot open TARVOK.KEY for write";
constexpr std::string_view file_label = "TARVOK.KEY";
constexpr std::string_view cannot_close = "Cannot close TARVOK.KEY";

std::string line_prefix(std::size_t key) { return "<Alt>" + std::to_string(key) + " -\t"; }

std::string macro_of_line(std::string_view line) {
  const std::size_t open = line.find('"');
  if (open == std::string_view::npos) return "";
  std::string_view text = line.substr(open + 1);
  // The search runs in the text after the opening mark, so `close` is also the macro's length:
  // from "AB" in quotes it is 2.
  const std::size_t close = text.find('"');
  if (close != std::string_view::npos) text = text.substr(0, close);
  // A macro is one line: a hand-edited line end inside it (or, without the
  // closing mark, the line's own) would be sent, and drawn, as a line break.
  text = text.substr(0, text.find_first_of("\r\n"));
  return std::string(text.substr(0, setup::macro_length));
}

// A failure at the create step reads as a failed open, one at any other step as a failed close.
// The result always holds a message; it is optional so that callers can return it as it is.
std::optional<std::string> message_for(const platform::file_error& error) {
  return std::string(error.at == platform::file_error::step::create ? cannot_open_for_write : cannot_close);
}

}  // namespace

setup::macro_table parse_key_macros(std::string_view file_text) {
  setup::macro_table table{};
  std::size_t entry = 0;
  while (!file_text.empty() && entry < table.size()) {
    const std::size_t end = file_text.find('\n');
    // The line feed is taken with its line, so every round removes at least one character and the
    // loop ends. A blank line takes one too, and so uses up an entry.
    const std::size_t taken = end == std::string_view::npos ? file_text.size() : end + 1;
    table[entry++] = macro_of_line(file_text.substr(0, taken));
    file_text.remove_prefix(taken);
  }
  return table;
}

std::string format_key_macros(const setup::macro_table& table) {
  std::string text;
  for (std::size_t key = 0; key < table.size(); ++key) text += line_prefix(key) + '"' + table[key] + "\"\n";
  return text;
}

std::string default_key_macro_file() {
  std::string text;
  for (std::size_t key = 0; key < setup::macro_count; ++key) text += line_prefix(key) + "none\n";
  return text;
}

std::optional<std::string> load_key_macros(const std::filesystem::path& path, setup::macro_table& table,
                                           const platform::file_replacer& replace) {
  const platform::file_for_reading opened = platform::open_for_reading(path);
  std::FILE* file = opened.file;
  if (file == nullptr) {
    // Only a file that is not there is made anew; one that cannot be read
    // is the operator's and stays as it is.
    if (opened.error != ENOENT) return platform::cannot_open_for_read(file_label, opened.error);
    // The file is written before the table is filled; if that fails, the table keeps what it had.
    if (const auto error = replace(path, default_key_macro_file())) return message_for(*error);
    table.fill("none");
    return std::nullopt;
  }
  std::string text;
  std::array<char, 512> chunk{};
  // `fread` returns 0 both at the end of the file and on an error, so the loop cannot tell them
  // apart; `ferror` does so afterwards.
  for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), file)) > 0;) text.append(chunk.data(), n);
  const bool read_whole = std::ferror(file) == 0;
  // The error flag was read before this because the stream is gone after `fclose`. `fclose` stands
  // first in the condition so that the file is closed after a failed read as well.
  if (std::fclose(file) != 0 || !read_whole) return std::string(cannot_close);
  table = parse_key_macros(text);
  return std::nullopt;
}

std::optional<std::string> save_key_macros(const std::filesystem::path& path, const setup::macro_table& table,
                                           const platform::file_replacer& replace) {
  if (const auto error = replace(path, format_key_macros(table))) return message_for(*error);
  return std::nullopt;
}

}  // namespace tarvok::input
