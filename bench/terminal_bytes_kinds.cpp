/*
 * Sorts a renderer's output bytes by purpose and makes them readable. classify_bytes cuts the
 * input into whole escape sequences, single controls and text bytes, and adds each piece's length
 * to one counter, so total() equals the input size.
 */
#include "terminal_bytes_kinds.h"

#include <algorithm>
#include <cstdio>

namespace tarvok::bench {
namespace {

constexpr char escape = '\x1b';

bool control(unsigned char c) { return c < 0x20 || c == 0x7f; }

// Length of the escape sequence at the start of `s` (which begins with ESC).
std::size_t escape_length(std::string_view s) {
  if (s.size() < 2) return s.size();
  // A character set selection takes three bytes, such as ESC ( B; the min covers input that ends
  // early.
  if (s[1] != '[') return s[1] == '(' || s[1] == ')' ? std::min<std::size_t>(3, s.size()) : 2;
  std::size_t i = 2;
  while (i < s.size() && (s[i] < 0x40 || s[i] > 0x7e)) ++i;  // parameters and intermediates
  // Counts the final byte too: ESC [ 1 2 H stops at i = 4 and gives 5. An unfinished sequence
  // gives what is left.
  return std::min(i + 1, s.size());
}

// Returns the counter itself, so the caller can add the sequence's full length to it.
std::size_t& kind_of_escape(std::string_view seq, byte_kinds& k) {
  if (seq.size() >= 2 && seq[1] == '(') return k.attributes;
  if (seq.size() < 3 || seq[1] != '[') return k.other;
  const char final = seq.back();
  if (seq[2] == '?' && (final == 'h' || final == 'l')) return k.cursor_visibility;
  if (final == 'm') return k.attributes;
  if (std::string_view("HfdGABCD").find(final) != std::string_view::npos) return k.cursor_movement;
  return k.other;
}

}  // namespace

byte_kinds& byte_kinds::operator+=(const byte_kinds& b) {
  cursor_visibility += b.cursor_visibility;
  cursor_movement += b.cursor_movement;
  attributes += b.attributes;
  text += b.text;
  other += b.other;
  return *this;
}

byte_kinds classify_bytes(std::string_view bytes) {
  byte_kinds k;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == escape) {
      const std::size_t n = escape_length(bytes.substr(i));
      kind_of_escape(bytes.substr(i, n), k) += n;
      i += n;
    } else if (control(c)) {
      (c == '\r' || c == '\n' || c == '\b' ? k.cursor_movement : k.other) += 1;
      ++i;
    } else {
      ++k.text;
      ++i;
    }
  }
  return k;
}

std::string visible_bytes(std::string_view bytes) {
  std::string out;
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == escape) {
      out += "\\e";
    } else if (control(c)) {
      // Room for \xHH and the terminating null.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace tarvok::bench
