// The fault log page's operations on the history: open it at the newest
// entry, move the selection with scrolling at the list's ends, remove the
// selected entry or all of them. Removals change the list in memory only; the
// history file follows at its next save.
#pragma once

#include "faultlog/fault_list.h"
#include "platform/terminal/screen.h"
#include "screens/colours.h"
#include "screens/fault_log_view.h"
#include "screens/page_titles.h"

namespace tarvok::screens {

struct fault_log_context {
  platform::Screen& screen;
  const colour_set& colours;
  const page_title& title;
  faultlog::fault_list& faults;
  fault_log_view& view;
};

// F5: the page from scratch with the newest entry selected on the first line.
void open_fault_log(const fault_log_context& c);
// Up: the next newer entry; on the first line the list scrolls down.
void select_newer_fault(const fault_log_context& c);
// Down: the next older entry; on the last line the list scrolls up.
void select_older_fault(const fault_log_context& c);
// F8: removes the selected entry; the selection goes to the next older one,
// which takes the removed entry's line, or after the oldest to the new oldest.
void clear_selected_fault(const fault_log_context& c);
// F9: removes every entry.
void clear_all_faults(const fault_log_context& c);
// Faults were recorded while the page is shown: the count follows and the
// selection stays on its entry. Where the newest entry stood on the first line,
// the new ones come in above it, as far as the selection stays in the window.
void show_grown_history(const fault_log_context& c);

}  // namespace tarvok::screens
