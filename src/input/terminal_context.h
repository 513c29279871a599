// What terminal mode's typing, sending and panel selections work on.
#pragma once

#include "input/edit_state.h"
#include "input/terminal_state.h"
#include "link/frames.h"
#include "platform/terminal/screen.h"
#include "polling/schedule.h"
#include "screens/page_id.h"
#include "setup/user_setup.h"

namespace tarvok::input {

struct terminal_context {
  platform::Screen& screen;
  terminal_state& terminal;
  edit_state& edit;              // its flag stands while a panel selection lasts
  setup::configuration& config;  // the rate and parity a line is sent at, and the address of a selection's line
  link::link_state& link;
  const link::line_services& line;
  polling::schedule& sched;      // what a sent line was asked for
  screens::page_id shown;
};

}  // namespace tarvok::input
