// The line on row 25 that tells the operator the serial port is gone. It is written over
// the bottom edge of the page frame; the pixels under it come back when it goes.
#pragma once

#include <string>

#include "platform/screen.h"
#include "screens/colours.h"
#include "screens/port_notice_state.h"

namespace tarvok::screens {

inline constexpr int port_notice_row = 25;
inline constexpr int port_notice_col = 3;

// Shows `text` in fault_colour, or takes the notice away when `text` is empty. A page
// drawn anew under the notice gets it again. Text position, window and colour are kept.
void show_port_notice(platform::Screen& screen, const colour_set& colours, port_notice_state& notice,
                      const std::string& text);

}  // namespace tarvok::screens
