// A device's "Acquire Comm?" value on the comm/util page: where a search
// shows that it works, and how it ended.
#pragma once

#include "search/search_context.h"

#include <string_view>

namespace tarvok::search {

// Seven blanks at the device's place, then `text` there in text_colour; the
// cursor is left on the place.
void write_at_place(const search_context& c, int unit, std::string_view text);
// The choice back at "NO ", written at the place in `colour`; text_colour after.
void show_idle_choice(const search_context& c, int unit, int colour);
// The choice back at "NO ", and "FAILED" at the place in fault_colour until
// the page draws the field again.
void show_failed(const search_context& c, int unit);

}  // namespace tarvok::search
