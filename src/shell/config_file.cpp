#include "shell/config_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/files/atomic_file.h"
#include "platform/files/file_for_reading.h"
#include "platform/files/line_trace.h"
#include "setup/leading_decimal.h"

namespace tarvok::shell {
namespace {

constexpr std::string_view open_failure = "Cannot open TARVOK.INI for write";
constexpr std::string_view close_failure = "Cannot close TARVOK.INI";

// One read holds 99 characters and the terminator, as the file was always read.
constexpr int read_limit = 100;

using read_buffer = std::array<char, read_limit>;

// Cleared first, so that a line end is found even behind a NUL in the line.
bool read_piece(std::FILE* file, read_buffer& piece) {
  piece.fill('\0');
  return std::fgets(piece.data(), read_limit, file) != nullptr;
}

bool piece_ends_line(const read_buffer& piece) {
  return std::memchr(piece.data(), '\n', piece.size()) != nullptr;
}

// The next line of the file, cut to what one read holds. The rest of an
// over-long line is skipped rather than taken as the following line: that
// would hand its tail to the next setting as a value.
std::optional<std::string> read_line(std::FILE* file) {
  read_buffer piece;
  if (!read_piece(file, piece)) return std::nullopt;
  std::string line(piece.data());
  if (!line.empty() && line.back() == '\n') line.pop_back();
  bool complete = piece_ends_line(piece);
  while (!complete && read_piece(file, piece)) complete = piece_ends_line(piece);
  return line;
}

bool contains(std::string_view line, std::string_view what) {
  return line.find(what) != std::string_view::npos;
}

// The number that starts two characters after the first "=". A line without
// "=", or one that ends there, has no value: the setting keeps what it had.
std::optional<int> value_after_equals(std::string_view line) {
  const auto equals = line.find('=');
  if (equals == std::string_view::npos || equals + 2 >= line.size()) return std::nullopt;
  return setup::leading_decimal(line.substr(equals + 2));
}

void read_redundant_flag(std::string_view line, configuration& config) {
  config.setup.redundant_flag = contains(line, " = 1") ? 1 : 0;
}

void read_user_addr(std::string_view line, configuration& config) {
  if (const auto value = value_after_equals(line)) config.setup.user_addr = *value;
}

void read_com_port(std::string_view line, configuration& config) {
  int port = 0;
  if (contains(line, " = 1")) port = 1;
  else if (contains(line, " = 2")) port = 2;
  else if (contains(line, " = 3")) port = 3;
  config.setup.com_port = port;
}

void read_user_br(std::string_view line, configuration& config) {
  const auto value = value_after_equals(line);
  if (!value) return;
  config.setup.user_br = *value;
  if (auto text = baud_text_for_index(*value); !text.empty()) config.baud_text = std::move(text);
}

void read_user_ps(std::string_view line, configuration& config) {
  if (contains(line, " = 0")) config.setup.user_ps = 0;
  else if (contains(line, " = 1")) config.setup.user_ps = 1;
  else if (contains(line, " = 2")) config.setup.user_ps = 2;
}

void read_display_type(std::string_view line, configuration& config) {
  config.setup.display_type = contains(line, " = 1") ? 1 : 0;
}

// The lines are known by their position; the keys in front of "=" are not
// read, only named when a line cannot be.
using line_parser = void (*)(std::string_view, configuration&);
struct line_rule {
  line_parser parse;
  std::string_view key;
  int lowest;   // the values the setting can take
  int highest;
};
constexpr std::array<line_rule, 6> line_rules{{
    {read_redundant_flag, "redundant_flag", 0, 1},
    {read_user_addr, "user_addr", INT_MIN, INT_MAX},  // taken as written, as the dialog takes it
    {read_com_port, "com_port", 0, 3},
    {read_user_br, "user_br", 0, 6},
    {read_user_ps, "user_ps", 0, 2},
    {read_display_type, "display_type", 0, 1},
}};

bool printable(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return (c >= ' ' && c <= '~') || c == '\r' || c == '\t'; });
}

// What the file holds when written: text, "= ", a decimal number in the
// setting's range, and nothing after it but blanks or a DOS line end.
bool reads_cleanly(std::string_view line, const line_rule& rule) {
  if (!printable(line)) return false;
  const auto equals = line.find('=');
  if (equals == std::string_view::npos || line.substr(equals + 1, 1) != " ") return false;
  std::string_view value = line.substr(equals + 2);
  value = value.substr(0, value.find_last_not_of(" \t\r") + 1);
  long long number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  return !value.empty() && error == std::errc() && end == value.data() + value.size() && number >= rule.lowest &&
         number <= rule.highest;
}

std::string expected_values(const line_rule& rule) {
  const std::string key(rule.key);
  if (rule.lowest == INT_MIN) return key + " = a number";
  const std::string between = rule.highest == rule.lowest + 1 ? " or " : " to ";
  return key + " = " + std::to_string(rule.lowest) + between + std::to_string(rule.highest);
}

std::array<int, 6> values_of(const user_setup& setup) {
  return {setup.redundant_flag, setup.user_addr, setup.com_port, setup.user_br, setup.user_ps, setup.display_type};
}

}  // namespace

config_read_result read_config_file(const std::filesystem::path& file, configuration& config) {
  const platform::file_for_reading opened = platform::open_for_reading(file);
  if (opened.file == nullptr) {
    config.config_loaded = false;
    if (opened.error == ENOENT) return {config_read::not_found, std::nullopt, {}};
    return {config_read::unreadable, platform::cannot_open_for_read("TARVOK.INI", opened.error), {}};
  }
  config.config_loaded = true;
  config_read_result result{config_read::loaded, std::nullopt, {}};
  int number = 0;
  for (const line_rule& rule : line_rules) {
    ++number;
    const auto line = read_line(opened.file);
    if (!line) {
      result.unread.push_back({number, "", true});
      continue;
    }
    rule.parse(*line, config);
    if (!reads_cleanly(*line, rule)) result.unread.push_back({number, *line, false});
  }
  const bool failed = std::ferror(opened.file) != 0;
  const bool closed = std::fclose(opened.file) == 0;
  if (failed || !closed) result.fatal = std::string(close_failure);
  return result;
}

std::string unread_line_text(const unread_line& line, std::size_t width) {
  const std::string number = "line " + std::to_string(line.number);
  const std::string expected = " (" + expected_values(line_rules.at(static_cast<std::size_t>(line.number - 1))) + ")";
  if (line.missing) return number + " is missing" + expected;
  const std::string frame = number + " \"\" could not be read" + expected;
  std::string shown = platform::visible_bytes(line.text);
  const std::size_t room = width > frame.size() ? width - frame.size() : 0;
  if (shown.size() > room) shown = shown.substr(0, room > 3 ? room - 3 : 0) + "...";
  return number + " \"" + shown + "\" could not be read" + expected;
}

std::string format_config(const user_setup& setup) {
  std::string text;
  const std::array<int, 6> values = values_of(setup);
  for (std::size_t i = 0; i < line_rules.size(); ++i) {
    text += std::string(line_rules[i].key) + " = " + std::to_string(values[i]) + "\n";
  }
  return text;
}

std::optional<std::string> write_config_file(const std::filesystem::path& file, const user_setup& setup) {
  const auto failure = platform::replace_file(file, format_config(setup));
  if (!failure) return std::nullopt;
  return std::string(failure->at == platform::file_error::step::create ? open_failure : close_failure);
}

}  // namespace tarvok::shell
