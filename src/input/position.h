// The operator's position: the page shown and the field selected on it.
#pragma once

#include "screens/page_id.h"

namespace tarvok::input {

struct position {
  screens::page_id current_screen = screens::page_id::none;
  int selected_unit = 0;
  int selected_field = 0;
};

}  // namespace tarvok::input
