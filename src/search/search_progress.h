// Where a search stands, on the message line (row 25) under the unit boxes,
// so that the page keeps its layout: a whole-range search takes about an hour.
#pragma once

#include "search/search_context.h"

#include <string>

#include "search/probe_order.h"

namespace tarvok::search {

// "Searching: address 37 of 255 at 2400 baud, 12 % - no polling - any key stops"
std::string probe_progress_text(const probe& p);
// "Switch unit searching for unit A: 12 s of 60 s - no polling - any key stops"
std::string switch_search_text(int unit, int seconds, int bound_seconds);

void show_search_progress(const search_context& c, const std::string& text);
// The line shows what else stands, or the frame under it again.
void clear_search_progress(const search_context& c);

}  // namespace tarvok::search
