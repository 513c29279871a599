// An answer that did not come in time: the device of a poll is marked silent
// and its turn ends at once; a command's frame marks nobody. It draws
// nothing: it says which device turned silent.
#pragma once

#include <optional>

#include "link/frames.h"
#include "link/link_state.h"
#include "polling/schedule.h"
#include "state/device_state.h"

namespace tarvok::route {

inline constexpr const char* silent_status_text = "No Communication ";

struct time_out_road {
  link::link_state& link;
  const link::line_services& line;  // the countdown and the trace
  polling::schedule& sched;
  state::device_state& devices;
};

// Ends the exchange. `polling`: a rotation runs, so the device of a poll is
// marked; `command_out`: the frame was a command's, which has ended with its
// own result. Returns the unit marked silent, if one was.
std::optional<int> end_time_out(const time_out_road& road, bool polling, bool command_out);

}  // namespace tarvok::route
