// Alt-B and Alt-P in terminal mode: the operator moves the mark of the baud
// rate or parity list with Up and Down and sends the choice with Enter.
#pragma once

#include <optional>
#include <string>

#include "input/terminal_context.h"

namespace tarvok::input {

enum class panel_list { baud_rate, parity };

// The cursor goes onto the list's mark; ignored while a selection lasts.
void start_selection(const terminal_context& c, panel_list list);
// Up (-1) or Down (+1): the mark moves a row, wrapping round its list.
void move_selection(const terminal_context& c, int step);
// Enter: "<addr/BR_rate" or "<addr/PS_xx" replaces the typed line and is
// what goes out (returned; nothing when the mark stands on no choice); the
// cursor is back in the terminal window. A new parity is the PC's at once.
std::optional<std::string> finish_selection(const terminal_context& c, setup::configuration& config);

}  // namespace tarvok::input
