// Terminal mode's line and panel selection, and the ten key macros.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/terminal/screen.h"

namespace tarvok::run {

// `terminal_line` has room for 50 characters with its terminator.
inline constexpr std::size_t terminal_line_capacity = 49;
// Typing stops here, leaving room for the carriage return the send appends.
inline constexpr std::size_t typed_line_limit = 48;

struct terminal_state {
  std::string terminal_line;     // never longer than terminal_line_capacity
  std::size_t terminal_ptr = 0;  // where the next typed character goes
  bool baud_select_active = false;
  bool parity_select_active = false;
  platform::TextPosition saved_text_position;  // the terminal cursor while a selection lasts
  int cursor_row = 0;  // the mark's row in a selection; the selected macro's row on the key definitions
  int cursor_col = 0;

  bool selecting() const { return baud_select_active || parity_select_active; }
};

inline constexpr std::size_t macro_count = 10;
inline constexpr std::size_t macro_length = 19;  // characters, terminator aside

// Entry N belongs to Alt-N; "none" or an empty text: the key has no macro.
using macro_table = std::array<std::string, macro_count>;

}  // namespace tarvok::run
