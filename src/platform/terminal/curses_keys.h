// Terminal keys, as ncurses reports them, to the keys of the DOS console.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/terminal/keyboard.h"

namespace tarvok::platform {

struct key_translation {
  std::optional<dos_key> key;  // nothing for a key the program has no use for
  std::size_t consumed = 1;    // codes of `waiting` this key took
};

// Translates the first key of codes read in one go. Alt keys arrive as Esc
// followed by the letter or digit; Esc alone is Esc.
key_translation translate_curses_key(std::span<const int> waiting);

// Translates every key of `codes` into the keyboard's buffer.
void push_curses_keys(std::span<const int> codes, Keyboard& keyboard);

}  // namespace tarvok::platform
