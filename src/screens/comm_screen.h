// The comm/util page: every device's address, baud rate, parity and the
// "Acquire Comm?" choice, and below the divider its lock and utility switches.
#pragma once

#include "platform/terminal/screen.h"
#include "screens/colours.h"
#include "screens/page_frame.h"
#include "state/device_state.h"

namespace tarvok::screens {

// Builds the page on a cleared screen whose comm/util entries all wait to be
// drawn. Returns the first selection (the Address of the switch unit, or of
// the single transceiver) and leaves the text position on it.
selection show_comm_screen(platform::Screen& screen, const colour_set& colours, const page_title& title,
                             bool redundant,
                           state::device_state& devices);

// Draw the entries that changed since they were last shown; the text
// position and text_colour are left as they were found.
void draw_switch_comm(platform::Screen& screen, const colour_set& colours, state::device_state& devices);
void draw_unit_comm(platform::Screen& screen, const colour_set& colours, state::device_state& devices, int unit);
// The column of any unit: the switch unit's or a transceiver's.
void draw_comm_column(platform::Screen& screen, const colour_set& colours, state::device_state& devices, int unit);

}  // namespace tarvok::screens
