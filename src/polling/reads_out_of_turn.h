// The reads that come before the rotation's next turn: after F6 every fault
// status at once, and after a pre-select was loaded the unit's operating
// status.
#pragma once

#include "link/request_numbers.h"
#include "polling/poll_sequences.h"
#include "polling/schedule.h"
#include "state/device_state.h"

namespace tarvok::polling {

// The next fault status of the sweep F6 asks for: the switch unit first, then
// unit B, then unit A, a silent device skipped; none once the sweep is over
// (and then it is). Sets `polled_unit` for the one returned.
link::request next_fault_sweep_read(schedule& sched, poll_sequences& polls, const state::device_state& devices,
                                    bool redundant);
// The operating status of the unit whose pre-select was loaded; the request
// is then no longer pending. Sets `polled_unit`.
link::request pacos_reread_request(schedule& sched, poll_sequences& polls);

}  // namespace tarvok::polling
