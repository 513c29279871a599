// The key definitions screen: instructions on the left, the ten macros of
// Alt-0 to Alt-9 on the right.
#pragma once

#include <string_view>

#include "platform/terminal/screen.h"
#include "screens/colours.h"
#include "screens/page_titles.h"
#include "setup/key_macros.h"

namespace tarvok::screens {

// Rows 4 to 23, columns 2 to 79.
inline constexpr platform::TextWindow macro_window{4, 2, 23, 79};
// Window positions: macro N is on row first_macro_row + N, from macro_col.
inline constexpr int first_macro_row = 5;
inline constexpr int last_macro_row = first_macro_row + static_cast<int>(setup::macro_count) - 1;
inline constexpr int macro_col = 57;

// The boxes in box_colour and black_colour.
void redraw_key_definitions_frame(platform::Screen& screen, const colour_set& colours);
// Builds the page on a cleared screen; leaves macro_window set and the
// cursor on macro 0.
void show_key_definitions(platform::Screen& screen, const colour_set& colours, const page_title& title,
                          const setup::macro_table& table);
// Rewrites one macro's row with its text; the text position is kept.
void draw_macro_row(platform::Screen& screen, int row, std::string_view text);
// "Changes Saved", or the blanks that erase it; the text position is kept.
void show_changes_saved(platform::Screen& screen);
void erase_changes_saved(platform::Screen& screen);

}  // namespace tarvok::screens
