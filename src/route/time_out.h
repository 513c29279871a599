// An answer that did not come in time: the device of the request is shown as
// silent and its turn ends at once; a command's frame marks nobody.
#pragma once

#include <functional>
#include <optional>

#include "link/frames.h"
#include "link/link_state.h"
#include "platform/terminal/screen.h"
#include "polling/schedule.h"
#include "screens/colours.h"
#include "state/device_state.h"

namespace tarvok::route {

struct time_out_road {
  link::link_state& link;
  const link::line_services& line;  // the countdown and the trace
  polling::schedule& sched;
  state::device_state& devices;
  platform::Screen& screen;
  const screens::colour_set& colours;
  bool polling;      // a rotation runs: the device of a poll is marked
  bool command_out;  // the frame was a command's, which has ended with its own result
  bool page_shown;   // the polled page is shown: the mark is drawn
  std::function<void(int unit)> redraw_unit;  // the page shown draws one unit's column
};

// Ends the exchange. Returns the unit marked silent, if one was.
std::optional<int> end_time_out(const time_out_road& road);

}  // namespace tarvok::route
