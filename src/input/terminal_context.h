// What terminal mode's typing, sending and panel selections work on.
#pragma once

#include "input/edit_state.h"
#include "input/terminal_state.h"
#include "platform/terminal/screen.h"
#include "setup/user_setup.h"

namespace tarvok::input {

struct terminal_context {
  platform::Screen& screen;
  terminal_state& terminal;
  edit_state& edit;              // its flag stands while a panel selection lasts
  const setup::configuration& config;  // the marks of the rate and parity, and the address of a selection's line
};

}  // namespace tarvok::input
