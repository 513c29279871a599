// The fault log page: the recorded faults, newest first, with removal of one
// or all of them. Nothing is polled while it is shown.
#include <array>

#include "pages/page_table.h"
#include "pages/read_only.h"
#include "platform/terminal/keyboard.h"
#include "run/session.h"
#include "screens/fault_log_browsing.h"
#include "screens/fault_log_screen.h"

namespace tarvok::pages {
namespace {

namespace scan = platform::scan;
// Function keys have consecutive scan codes, so F8 lies seven above F1.
constexpr int f8 = scan::f1 + 7;
constexpr int f9 = scan::f1 + 8;

constexpr screens::page_titles title{{"REDUNDANT CONFIGURATION - CURRENT FAULT LOG", 18},
                                     {"SINGLE MVX-7700 CONFIGURATION - CURRENT FAULT LOG", 16}};

// Built anew for each action, so the title follows the configuration in force at that moment.
screens::fault_log_context context_of(run::session& m) {
  return {m.screen(), m.colours, title.of(m.redundant()), m.history.faults, m.fault_view};
}

void open(run::session& m) { screens::open_fault_log(context_of(m)); }

void show_new_faults(run::session& m) { screens::show_grown_history(context_of(m)); }

// The read-only check comes first, so a refused key leaves the history as it was. The unused int
// is the scan code that a binding's action receives.
void clear_selected(run::session& m, int) {
  if (!refused_as_read_only(m, no_history_clearing)) screens::clear_selected_fault(context_of(m));
}
void clear_all(run::session& m, int) {
  if (!refused_as_read_only(m, no_history_clearing)) screens::clear_all_faults(context_of(m));
}

// The dispatcher looks through these rows before it calls the page's keys, so F8 and F9 do not
// reach that handler.
constexpr std::array key_rows{
    run::key_binding{f8, f8, {}, clear_selected},
    run::key_binding{f9, f9, {}, clear_all},
};

// The list runs newest first, which is why Up selects a newer fault and Down an older one. Plain
// keys are left unhandled.
bool keys(run::session& m, platform::dos_key key) {
  if (!key.extended) return false;
  switch (key.code) {
    case scan::up: screens::select_newer_fault(context_of(m)); return true;
    case scan::down: screens::select_older_fault(context_of(m)); return true;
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
