// Writing on the screen for the layers that show something of their own
// (the start-up question and dialog, the search's progress at its field, the
// polling markers, the terminal panel's mark): every write goes through here
// or another screens/ file.
#pragma once

#include <string_view>

#include "platform/terminal/screen.h"
#include "screens/colours.h"

namespace tarvok::screens {

void clear_page(platform::Screen& screen);
void show_cursor(platform::Screen& screen, bool on);
// `blank` blanks at (row, col), then `text` there in `colour`; the text
// position stays after the text, text_colour is in force afterwards.
void write_value_at(platform::Screen& screen, const colour_set& colours, int row, int col, std::string_view text,
                    int colour, int blank = 0);
// `text` at (row, col) in the colour in force, the text position kept.
void write_kept_at(platform::Screen& screen, int row, int col, std::string_view text);

}  // namespace tarvok::screens
