/*
 * Converts between typed escapes and raw bytes, and renders raw bytes for display. decode_escapes
 * walks the text and hands each backslash to decode_one, which appends the result and reports how
 * far to advance.
 */
#include "model/escapes.h"

#include <cstdint>

#include "model/values.h"

namespace sim {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes the escape starting at text[i] (after the backslash); returns the characters used.
std::size_t decode_one(std::string_view text, std::size_t i, std::string& out) {
  switch (text[i]) {
    case 'r': out += '\r'; return 1;
    case 'n': out += '\n'; return 1;
    case 't': out += '\t'; return 1;
    case '0': out += '\0'; return 1;
    case '\\': out += '\\'; return 1;
    case 'x': break;
    default: out += '\\'; out += text[i]; return 1;
  }
  int value = 0;
  std::size_t used = 1;
  // used counts the x as well, so the limit of 3 allows two digits: \x41B gives 'A' and then a
  // plain 'B'.
  while (used < 3 && i + used < text.size() && hex_value(text[i + used]) >= 0)
    value = value * 16 + hex_value(text[i + used++]);
  if (used == 1) {
    out += "\\x";
    return 1;
  }
  out += static_cast<char>(value);
  return used;
}

}  // namespace

std::string decode_escapes(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end is kept as it is; decode_one needs a character after it to read.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    // Skips the characters after the backslash; the loop's ++i then steps past the backslash
    // itself.
    i += decode_one(text, i + 1, out);
  }
  return out;
}

std::string visible_text(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b == '\r')
      out += "<CR>";
    else if (b == '\n')
      out += "<LF>";
    else if (b < 0x20 || b >= 0x7F)
      out += "<" + hex_digits(b, 2) + ">";
    else
      out += c;
  }
  return out;
}

}  // namespace sim
