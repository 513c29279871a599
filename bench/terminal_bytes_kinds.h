// What the bytes a curses renderer sent are for: cursor visibility, cursor
// movement, attributes and colours, or the text itself.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvok::bench {

struct byte_kinds {
  std::size_t cursor_visibility = 0;  // ESC [ ? ... h / l
  std::size_t cursor_movement = 0;    // ESC [ ... H f d G A B C D, CR, LF, BS
  std::size_t attributes = 0;         // ESC [ ... m, character set selection ESC ( B
  std::size_t text = 0;               // printable characters, UTF-8 included
  std::size_t other = 0;              // any other escape or control
  std::size_t total() const { return cursor_visibility + cursor_movement + attributes + text + other; }
  byte_kinds& operator+=(const byte_kinds& b);
};

byte_kinds classify_bytes(std::string_view bytes);

// The bytes readable on one line: ESC as \e, other controls as \xHH.
std::string visible_bytes(std::string_view bytes);

}  // namespace tarvok::bench
