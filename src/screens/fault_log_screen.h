// The drawing of the fault log page: its frame of boxes and column
// separators, the count, headings and key lines, and the list of entries,
// newest first, fifteen lines at a time.
#pragma once

#include <cstddef>

#include "faultlog/fault_list.h"
#include "platform/terminal/screen.h"
#include "screens/colours.h"
#include "screens/fault_log_view.h"
#include "screens/page_titles.h"

namespace tarvok::screens {

// Rows 7 to 21: while it is set, list lines count from 1 at its top.
inline constexpr platform::TextWindow fault_list_window{7, 1, 21, 79};
inline constexpr int fault_list_lines = 15;
// Where the text position rests on an entry's line.
inline constexpr int fault_number_col = 5;

// The boxes and separators in box_colour; also after a scroll, whose blank
// line lacks the separators.
void draw_fault_log_frame(platform::Screen& screen, const colour_set& colours);

// Frame, title, count, key lines, headings and legend on a cleared screen;
// leaves the list window set and the text position on (1, 5).
void show_fault_log(platform::Screen& screen, const colour_set& colours, const page_title& title, std::size_t fault_count);

// The entries from the view's top entry downwards (at most fifteen, down to
// the oldest), or "No Faults"; the text position is left on (1, 5), or on
// (1, 2) for an empty list.
void draw_fault_list(platform::Screen& screen, const faultlog::fault_list& faults, const fault_log_view& view);

// Rewrites the selected entry's line, where the text position stands, in
// field_colour or text_colour; nothing when the list is empty. The text
// position and text_colour are kept.
void mark_selected_fault(platform::Screen& screen, const colour_set& colours, const fault_log_view& view);
void unmark_selected_fault(platform::Screen& screen, const colour_set& colours, const fault_log_view& view);

}  // namespace tarvok::screens
