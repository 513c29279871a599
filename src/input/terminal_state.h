// Terminal mode's line and panel selection.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/terminal/screen.h"

namespace tarvok::input {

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

}  // namespace tarvok::input
