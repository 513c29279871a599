// What the fault log page shows of the history: how many entries there are,
// which one stands on the first line of the list and which one is selected.
// Numbers count the entries from 1, the oldest. They are as wide as the list
// can be long, so a history of any length never wraps them, and the two
// entries are held by reference, so a removal takes exactly the entry the
// operator sees highlighted. Meaningful only while the page is shown.
#pragma once

#include <cstddef>

#include "faultlog/fault_list.h"

namespace tarvok::screens {

struct fault_log_view {
  std::size_t fault_count = 0;
  std::size_t fault_top_number = 0;
  std::size_t fault_selected_number = 0;  // 0 when the list is empty
  faultlog::fault_list::iterator fault_top{};
  faultlog::fault_list::iterator fault_selected{};
};

// The list line (1 to 15) the selected entry stands on.
constexpr int selected_line(const fault_log_view& view) {
  return static_cast<int>(view.fault_top_number - view.fault_selected_number) + 1;
}

}  // namespace tarvok::screens
