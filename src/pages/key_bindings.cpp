/*
 * Holds the rows of the shared keys, the lookup by scan code and the test of a row's condition.
 * Lookup and test are separate so that the dispatcher can tell a key nobody owns, which goes on to
 * the page, from an owned key whose condition fails, which does nothing.
 */
#include "pages/key_bindings.h"

#include <array>

#include "pages/page_opening.h"
#include "platform/terminal/keyboard.h"
#include "run/session.h"
#include "state/fault_detection.h"
#include "state/field_tables.h"

namespace tarvok::pages {
namespace {

using run::key_binding;
using run::key_condition;
using screens::page_id;
namespace scan = platform::scan;

// A row's action is a plain function of session and scan code, so the page id is a template
// argument and each page gets a function of its own.
template <page_id id>
void open(run::session& m, int) {
  open_page(m, id);
}

// F6: the fault indicators forget their latches, the status screen is drawn
// again and every fault status is read at once.
void clear_faults(run::session& m, int) {
  state::clear_fault_latches(m.devices);
  state::clear_shown(m.devices, state::field_table::status);
  m.polls.clear_faults_request = true;
}

// Only raises the request; the program does not end inside the key's handling.
void exit_program(run::session& m, int) { m.sched.exit_request = true; }

constexpr key_condition idle_not_on_keys{.idle_only = true, .never_on = page_id::key_definitions};
constexpr key_condition idle_anywhere{.idle_only = true};

constexpr int f(int n) { return scan::f1 + n - 1; }

// F7 is the one row without idle_only, so it works during an edit too. F4 and Alt-X have no page
// limit, so they also lead from the key definitions screen to the terminal.
constexpr std::array bindings{
    key_binding{f(1), f(1), idle_not_on_keys, open<page_id::status>},
    key_binding{f(2), f(2), idle_not_on_keys, open<page_id::preselect>},
    key_binding{f(3), f(3), idle_not_on_keys, open<page_id::comm_util>},
    key_binding{f(4), f(4), idle_anywhere, open<page_id::terminal>},
    key_binding{scan::alt_x, scan::alt_x, idle_anywhere, open<page_id::terminal>},
    key_binding{f(5), f(5), idle_not_on_keys, open<page_id::fault_log>},
    key_binding{f(6), f(6), {.idle_only = true, .only_on = page_id::status}, clear_faults},
    key_binding{f(7), f(7), {.never_on = page_id::key_definitions}, exit_program},
};

}  // namespace

std::span<const key_binding> shared_key_bindings() { return bindings; }

// Both ends of a row's range count, and the first matching row wins. The result points into rows,
// so the rows must outlive it.
const key_binding* find_binding(std::span<const key_binding> rows, int scan_code) {
  for (const key_binding& b : rows) {
    if (scan_code >= b.first_scan && scan_code <= b.last_scan) return &b;
  }
  return nullptr;
}

bool condition_holds(const run::session& m, const key_condition& when) {
  const page_id shown = m.pos.current_screen;
  // An answer that arrives during a terminal selection ends the edit flag,
  // not the selection.
  if (when.idle_only && (m.edit.edit_active || m.terminal.selecting())) return false;
  // page_id::none switches a page test off. F6 names the status page in only_on, so on the
  // pre-select page it fails here.
  if (when.only_on != page_id::none && shown != when.only_on) return false;
  return when.never_on == page_id::none || shown != when.never_on;
}

}  // namespace tarvok::pages
