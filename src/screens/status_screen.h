// The status page: operating, fault and maintenance status of every device.
#pragma once

#include "platform/terminal/screen.h"
#include "screens/colours.h"
#include "screens/page_frame.h"
#include "state/device_state.h"

namespace tarvok::screens {

// Builds the page on a cleared screen whose status entries all wait to be
// drawn. Returns the first selection (field 0 of the switch unit, or of the
// single transceiver) and leaves the text position on that field.
selection show_status_screen(platform::Screen& screen, const colour_set& colours, const page_title& title,
                             bool redundant,
                             state::device_state& devices);

// Draw the entries that changed since they were last shown and mark them
// shown; the text position and text_colour are left as they were found.
void draw_switch_status(platform::Screen& screen, const colour_set& colours, state::device_state& devices);
void draw_unit_status(platform::Screen& screen, const colour_set& colours, state::device_state& devices, int unit);
// The column of any unit: the switch unit's or a transceiver's.
void draw_status_column(platform::Screen& screen, const colour_set& colours, state::device_state& devices, int unit);

}  // namespace tarvok::screens
