// The operator's field as the terminal echoes it: typed characters at the
// cursor, a character rubbed out, blanks over the field's place, a text in a
// colour, and the colour an unavailable value ("N/A") is drawn in.
#pragma once

#include <string_view>

#include "platform/terminal/screen.h"
#include "screens/colours.h"

namespace tarvok::screens {

// Writes at the cursor, which moves on.
void echo_at_cursor(platform::Screen& screen, std::string_view text);
// The character before the cursor becomes a blank; the cursor stands on it.
void rub_out_before_cursor(platform::Screen& screen);
// `count` blanks from the cursor, which moves on.
void blank_at_cursor(platform::Screen& screen, int count);
// `text` at the cursor in `colour`; text_colour in force afterwards.
void write_in_colour(platform::Screen& screen, const colour_set& colours, std::string_view text, int colour);
// A value that is not available ("N/A") is drawn in the heading colour, any other in `own`.
int unavailable_or(const colour_set& colours, std::string_view text, int own);

}  // namespace tarvok::screens
