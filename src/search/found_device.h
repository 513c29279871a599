// A device found on the PC's own line (the single transceiver, or the switch
// unit): its fields, the configuration in memory and the PC's port take the
// address, rate and parity it answered at. tarvok.ini keeps what it holds.
#pragma once

#include "search/search_context.h"

#include <string_view>

#include "search/probe_order.h"

namespace tarvok::search {

// `answer` is what the device answered to probe `p`; its parity is read from it.
void take_found_device(const search_context& c, int unit, const probe& p, std::string_view answer);
// Every comm/util entry is to be drawn again, and the unit's column is drawn
// now when the comm/util page is shown.
void redraw_comm_column(const search_context& c, int unit);

}  // namespace tarvok::search
