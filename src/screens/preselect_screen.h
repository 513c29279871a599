// The pre-select page: the three stored frequency sets of each transceiver,
// each with the PROG/CLR field that stores or clears it.
#pragma once

#include "platform/terminal/screen.h"
#include "screens/colours.h"
#include "screens/page_frame.h"
#include "state/device_state.h"

namespace tarvok::screens {

// Builds the page on a cleared screen whose pre-select entries all wait to
// be drawn. Returns the first selection (unit A's first PROG/CLR field) and
// leaves the text position on it.
selection show_preselect_screen(platform::Screen& screen, const colour_set& colours, const page_title& title,
                             bool redundant,
                                state::device_state& devices);

// Draws a transceiver's entries that changed since they were last shown;
// the text position and text_colour are left as they were found.
void draw_unit_preselects(platform::Screen& screen, const colour_set& colours, state::device_state& devices,
                          int unit);

}  // namespace tarvok::screens
