#include "shell/config_file.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "platform/files/atomic_file.h"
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

// The lines are known by their position; the keys in front of "=" are not read.
using line_parser = void (*)(std::string_view, configuration&);
constexpr std::array<line_parser, 6> line_parsers{read_redundant_flag, read_user_addr, read_com_port,
                                                  read_user_br,       read_user_ps,   read_display_type};

}  // namespace

config_read_result read_config_file(const std::filesystem::path& file, configuration& config) {
  std::FILE* stream = std::fopen(file.c_str(), "r");
  if (stream == nullptr) {
    config.config_loaded = false;
    return {config_read::not_found, std::nullopt};
  }
  config.config_loaded = true;
  for (const auto parse : line_parsers) {
    const auto line = read_line(stream);
    if (!line) break;
    parse(*line, config);
  }
  const bool failed = std::ferror(stream) != 0;
  const bool closed = std::fclose(stream) == 0;
  if (failed || !closed) return {config_read::loaded, std::string(close_failure)};
  return {config_read::loaded, std::nullopt};
}

std::string format_config(const user_setup& setup) {
  const auto line = [](const char* key, int value) { return std::string(key) + " = " + std::to_string(value) + "\n"; };
  return line("redundant_flag", setup.redundant_flag) + line("user_addr", setup.user_addr) +
         line("com_port", setup.com_port) + line("user_br", setup.user_br) + line("user_ps", setup.user_ps) +
         line("display_type", setup.display_type);
}

std::optional<std::string> write_config_file(const std::filesystem::path& file, const user_setup& setup) {
  const auto failure = platform::replace_file(file, format_config(setup));
  if (!failure) return std::nullopt;
  return std::string(failure->at == platform::file_error::step::create ? open_failure : close_failure);
}

}  // namespace tarvok::shell
