// The fault log page: the recorded faults, newest first, with removal of one
// or all of them. Nothing is polled while it is shown.
#include <array>

#include "pages/page_table.h"
#include "run/page_parts.h"
#include "pages/read_only.h"
#include "platform/terminal/keyboard.h"
#include "screens/fault_log_browsing.h"
#include "screens/fault_log_screen.h"

namespace tarvok::pages {
namespace {

namespace scan = platform::scan;

constexpr screens::page_titles title{{"REDUNDANT CONFIGURATION - CURRENT FAULT LOG", 18},
                                     {"SINGLE MVX-7700 CONFIGURATION - CURRENT FAULT LOG", 16}};

void open(const run::page_parts& p) { screens::open_fault_log(p.fault_log); }

void show_new_faults(const run::page_parts& p) { screens::show_grown_history(p.fault_log); }

bool recorded(const run::page_parts& p, bool all) {
  const auto& selected = p.fault_log.view.fault_selected;
  const faultlog::fault_entry one = selected != p.fault_log.faults.end() ? *selected : faultlog::fault_entry{};
  if (p.desk.record_fault_removal(p.from, all ? nullptr : &one)) return true;
  screens::show_operator_notice(p.notices, "Nothing removed: " + p.desk.failure());
  return false;
}

// An empty history has nothing to remove, and nothing to record.
void clear_selected(const run::page_parts& p, int) {
  if (refused_as_read_only(p, no_history_clearing)) return;
  if (p.fault_log.faults.empty() || recorded(p, false)) screens::clear_selected_fault(p.fault_log);
}
void clear_all(const run::page_parts& p, int) {
  if (refused_as_read_only(p, no_history_clearing)) return;
  if (p.fault_log.faults.empty() || recorded(p, true)) screens::clear_all_faults(p.fault_log);
}

constexpr std::array key_rows{
    run::key_binding{scan::f(8), scan::f(8), {}, clear_selected},
    run::key_binding{scan::f(9), scan::f(9), {}, clear_all},
};

bool keys(const run::page_parts& p, platform::dos_key key) {
  if (!key.extended) return false;
  switch (key.code) {
    case scan::up: screens::select_newer_fault(p.fault_log); return true;
    case scan::down: screens::select_older_fault(p.fault_log); return true;
    default: return false;
  }
}

// The description has static storage, so the pointer to it that all_pages puts in the table stays
// valid. open_page passes message_frame to the message line after open has drawn the page.
constexpr run::page_description page{
    .id = screens::page_id::fault_log,
    .title = title,
    .open = open,
    .message_frame = screens::draw_fault_log_frame,
    .history_grew = show_new_faults,
    .key_rows = key_rows,
    .keys = keys,
};

}  // namespace

const run::page_description& fault_log_page() { return page; }

}  // namespace tarvok::pages
