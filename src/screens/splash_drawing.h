// The greeting panel shown once at start: frame, logo, program and maker.
#pragma once

#include "platform/terminal/screen.h"
#include "screens/colours.h"

namespace tarvok::screens {

// Draws on a cleared screen; leaves the text window at rows 1 to 28,
// columns 1 to 79, and text_colour in force. Waiting is the caller's.
void draw_splash(platform::Screen& screen, const colour_set& colours);

}  // namespace tarvok::screens
