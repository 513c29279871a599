// The operator's position: the page shown and the field selected on it.
#pragma once

#include "run/page_id.h"

namespace tarvok::run {

struct position {
  page_id current_screen = page_id::none;
  int selected_unit = 0;
  int selected_field = 0;
};

}  // namespace tarvok::run
