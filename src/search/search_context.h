// What a communication search works on: it owns the line while it runs, keeps
// the half-second beat itself, shows its progress on the comm/util page and
// takes what it finds into the device tables and the configuration in memory.
#pragma once

#include <array>
#include <functional>

#include "input/edit_state.h"
#include "link/frames.h"
#include "link/link_state.h"
#include "platform/terminal/keyboard.h"
#include "platform/terminal/screen.h"
#include "polling/half_seconds.h"
#include "polling/schedule.h"
#include "screens/colours.h"
#include "screens/message_line_state.h"
#include "setup/user_setup.h"
#include "state/device_state.h"

namespace tarvok::search {

struct search_context {
  link::link_state& link;
  const link::line_services& line;  // the port, the countdowns, the wait and the trace
  setup::configuration& config;     // takes the line settings a device is found at
  state::device_state& devices;
  polling::schedule& sched;         // the beat the search blinks on, and the unit polled next
  const polling::beat_services& beat;
  platform::Keyboard& keyboard;     // any key stops a search
  platform::Screen& screen;
  const screens::colour_set& colours;
  screens::message_line_state& message_line;  // the search's progress
  input::edit_state& edit;                    // the edit that started the search ends with it
  std::array<int, 3> marker_cols;             // the page's polling markers, blanked while it runs
  std::function<void(int unit)> redraw_comm_column;  // draws a unit's comm/util column; empty off that page
  std::function<void()> keep_watch;  // at every half-second change: what must go on while the search runs
};

}  // namespace tarvok::search
