// Terminal mode takes every answer itself: it is printed in the terminal
// window, and a baud-rate or parity answer moves the panel's mark and the
// PC port with it.
#pragma once

#include "input/terminal_state.h"
#include "link/line_following.h"
#include "platform/terminal/screen.h"

namespace tarvok::route {

struct terminal_answer_road {
  platform::Screen& screen;
  input::terminal_state& terminal;
  const link::pc_line& line;  // the settings that follow a rate or parity answer
};

// Prints the answer in the response buffer from the terminal cursor and
// empties the buffer.
void print_terminal_answer(const terminal_answer_road& road);

}  // namespace tarvok::route
