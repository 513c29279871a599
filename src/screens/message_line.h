// Row 25 of the device pages, under the unit boxes: what the operator must
// know that belongs to no field (a history that cannot be saved).
#pragma once

#include <string_view>

#include "platform/screen.h"
#include "screens/colours.h"

namespace tarvok::screens {

inline constexpr int message_row = 25;
inline constexpr int message_col = 2;
inline constexpr int message_width = 78;  // columns 2 to 79

// Replaces the message in fault_colour; text position and text colour are kept.
void show_message(platform::Screen& screen, const colour_set& colours, std::string_view text);
// Blanks the message and draws the frame lines it covered again.
void clear_message(platform::Screen& screen, const colour_set& colours);

}  // namespace tarvok::screens
