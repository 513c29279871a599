// Terminal mode takes every answer itself: a baud-rate or parity answer moves
// the PC port with it, and the whole answer is to be printed.
#pragma once

#include <string>

#include "link/line_following.h"

namespace tarvok::route {

struct terminal_answer {
  std::string text;        // as received, its first character a ">" when it had none
  bool rate_answer = false;    // a "BR_" answer: the rate mark follows
  bool parity_answer = false;  // a "PS_" answer: the parity mark follows
};

// Takes the answer in the response buffer and empties the buffer; the port
// follows a rate or parity the answer reports.
terminal_answer take_terminal_answer(const link::pc_line& line);

}  // namespace tarvok::route
