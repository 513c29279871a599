// Row 25 of every page, over the bottom of its frame: what the operator must know that
// belongs to no field. Each source sets or clears its own message; the line shows the
// first standing one in priority order and the page's frame lines under it when none
// stands. The files' messages (the fault history, the metrics file) are the exception:
// when both stand, both are shown, side by side when they fit and else in turns of three
// seconds, as long as nothing before them takes the line.
#pragma once

#include <string>

#include "platform/terminal/screen.h"
#include "screens/colours.h"
#include "screens/message_line_state.h"

namespace tarvok::screens {

inline constexpr int message_row = 25;
inline constexpr int message_col = 2;
inline constexpr int message_width = 78;  // columns 2 to 79
inline constexpr int port_message_col = 3;

// The source's message, or none when `text` is empty; a text of several parts,
// each ended by a line feed, shows them in turns; the line is drawn again only when
// what it shows changes. Text position, window and colours are kept.
void set_message(platform::Screen& screen, const colour_set& colours, message_line_state& line,
                 message_source source, std::string text);

// Every half second: the files' messages take their turns.
void message_half_second(platform::Screen& screen, const colour_set& colours, message_line_state& line);
// More than one of the files' messages stands: they may be taking turns, so every half
// second counts.
bool messages_take_turns(const message_line_state& line);

// After a page was drawn on a cleared screen: the line again, over the frame the page
// draws with `redraw_frame`.
void page_drawn(platform::Screen& screen, const colour_set& colours, message_line_state& line,
                frame_drawing redraw_frame);

}  // namespace tarvok::screens
