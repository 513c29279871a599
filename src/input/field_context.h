// What working on the selected field of a device page needs: the page's
// table, the operator's position and edit, the screen.
#pragma once

#include <array>

#include "input/edit_state.h"
#include "input/position.h"
#include "platform/terminal/screen.h"
#include "screens/colours.h"
#include "state/device_state.h"

namespace tarvok::input {

struct field_context {
  platform::Screen& screen;
  const screens::colour_set& colours;
  state::device_state& devices;
  state::field_table table;          // the page shown's table; none on a page without device fields
  position& pos;
  edit_state& edit;
  bool redundant;
};

}  // namespace tarvok::input
