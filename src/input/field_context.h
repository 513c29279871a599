// What working on the selected field of a device page needs: the page's
// table and selectable fields, the operator's position and edit, the screen.
#pragma once

#include <array>

#include "input/edit_state.h"
#include "input/position.h"
#include "platform/terminal/screen.h"
#include "screens/colours.h"
#include "state/device_state.h"

namespace tarvok::input {

// The fields the operator can select on a page: on each unit's row `count`
// fields, numbered 0, step, 2 x step, ... In the single configuration only
// unit A's count. Their order is the field ring of Up and Down.
struct selectable_fields {
  std::array<int, state::unit_count> count{};  // 0: the unit has none on this page
  int step = 1;
};

struct field_context {
  platform::Screen& screen;
  const screens::colour_set& colours;
  state::device_state& devices;
  state::field_table table;          // the page shown's table; none on a page without device fields
  const selectable_fields& fields;   // the page shown's ring
  position& pos;
  edit_state& edit;
  bool redundant;
};

}  // namespace tarvok::input
