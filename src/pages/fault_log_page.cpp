// The fault log page: the recorded faults, newest first, with removal of one
// or all of them. Nothing is polled while it is shown.
#include "pages/page_table.h"
#include "platform/terminal/keyboard.h"
#include "run/monitor.h"
#include "screens/fault_log_browsing.h"

namespace tarvok::pages {
namespace {

namespace scan = platform::scan;
constexpr int f8 = scan::f1 + 7;
constexpr int f9 = scan::f1 + 8;

screens::fault_log_context context_of(run::monitor& m) {
  return {m.screen(), m.colours, m.redundant(), m.faults, m.fault_view};
}

void open(run::monitor& m) {
  screens::open_fault_log(context_of(m));
  m.pos.current_screen = run::page_id::fault_log;
}

bool keys(run::monitor& m, platform::dos_key key) {
  if (!key.extended) return false;
  const screens::fault_log_context c = context_of(m);
  switch (key.code) {
    case scan::up: screens::select_newer_fault(c); return true;
    case scan::down: screens::select_older_fault(c); return true;
    case f8: screens::clear_selected_fault(c); return true;
    case f9: screens::clear_all_faults(c); return true;
    default: return false;
  }
}

constexpr run::page_description page{
    .id = run::page_id::fault_log,
    .open = open,
    .keys = keys,
};

}  // namespace

const run::page_description& fault_log_page() { return page; }

}  // namespace tarvok::pages
