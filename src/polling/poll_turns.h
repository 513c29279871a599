// One call of a device's turn on a page: the next step of the device's poll
// sequence for that page, at most one query, and the turn handed on when the
// sequence says so.
#pragma once

#include <array>

#include "devices/device_type.h"
#include "link/request_numbers.h"
#include "polling/poll_sequences.h"
#include "polling/schedule.h"
#include "state/device_state.h"

namespace tarvok::polling {

struct turn_parts {
  schedule& sched;
  poll_sequences& polls;
  const state::device_state& devices;       // who is silent, and the addresses
  const std::array<bool, 3>& held;          // units with a field being edited: nothing is read of them
};

struct turn_step {
  link::request send = link::request::none;  // the query to send now; none: this call sends nothing
  bool duplicate_address = false;            // the unit shares an address: not polled, its turn over
};

turn_step next_poll(const turn_parts& parts, const devices::poll_sequence& sequence, int unit);

// Two units at one address cannot be told apart.
bool shares_address(const state::device_state& devices, int unit);

}  // namespace tarvok::polling
