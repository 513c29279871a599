/*
 * Holds the table of keys that act across pages, with the small actions its rows point to. A key
 * press is first looked up by its extended code, then the row's condition is tested against the
 * page shown and the edit and selection flags, and only then is the action called. The lookup does
 * not test the condition itself, so a caller has to do both in that order.
 */
#include "input/key_bindings.h"

#include <array>

#include "input/field_editing.h"
#include "input/page_opening.h"
#include "platform/terminal/keyboard.h"
#include "run/monitor.h"

namespace tarvok::input {
namespace {

using run::page_id;
namespace scan = platform::scan;

// The page is a template argument because a row stores a plain function pointer, which has no
// place for data of its own.
template <page_id id>
void open(run::monitor& m, int) {
  open_page(m, id);
}

void clear_faults(run::monitor& m, int) {
  clear_fault_latches(m);
  m.polls.clear_faults_request = true;
}

void exit_program(run::monitor& m, int) { m.sched.exit_request = true; }

// The page shown owns what the key does (the fault log's F8 and F9, terminal
// mode's selections and macros, the key definitions' save and clear).
void to_page(run::monitor& m, int scan_code) {
  // Rows match extended keys only, so the key is rebuilt with its extended mark set, and the page
  // gets it as if it had come directly.
  const run::page_description* page = run::page_shown(m);
  if (page != nullptr && page->keys != nullptr) page->keys(m, platform::dos_key{true, scan_code});
}

constexpr key_condition idle_not_on_keys{.idle_only = true, .never_on = page_id::key_definitions};
// The rows with this condition, F4 and Alt-X, are the ones that lead from the key definitions to
// another page.
constexpr key_condition idle_anywhere{.idle_only = true};

// F1 is n = 1, so f(5) is `scan::f1` + 4; this needs consecutive codes for the function keys used
// here.
constexpr int f(int n) { return scan::f1 + n - 1; }

constexpr std::array bindings{
    key_binding{f(1), f(1), idle_not_on_keys, open<page_id::status>},
    key_binding{f(2), f(2), idle_not_on_keys, open<page_id::preselect>},
    key_binding{f(3), f(3), idle_not_on_keys, open<page_id::comm_util>},
    key_binding{f(4), f(4), idle_anywhere, open<page_id::terminal>},
    key_binding{scan::alt_x, scan::alt_x, idle_anywhere, open<page_id::terminal>},
    key_binding{f(5), f(5), idle_not_on_keys, open<page_id::fault_log>},
    key_binding{f(6), f(6), {.idle_only = true, .only_on = page_id::status}, clear_faults},
    key_binding{f(7), f(7), {.never_on = page_id::key_definitions}, exit_program},
    key_binding{f(8), f(9), {.only_on = page_id::fault_log}, to_page},
    key_binding{scan::alt_p, scan::alt_p, {.only_on = page_id::terminal}, to_page},
    key_binding{scan::alt_b, scan::alt_b, {.only_on = page_id::terminal}, to_page},
    key_binding{scan::alt_k, scan::alt_k, {.idle_only = true, .only_on = page_id::terminal},
                open<page_id::key_definitions>},
    key_binding{scan::alt_s, scan::alt_s, {.only_on = page_id::key_definitions}, to_page},
    key_binding{scan::alt_c, scan::alt_c, {.only_on = page_id::key_definitions}, to_page},
    key_binding{scan::alt_1, scan::alt_0, {.only_on = page_id::terminal}, to_page},
};

}  // namespace

std::span<const key_binding> key_bindings() { return bindings; }

const key_binding* find_binding(int scan_code) {
  for (const key_binding& b : bindings) {
    // Both ends belong to the range, and the first matching row wins, so a second row for the same
    // key would never be reached.
    if (scan_code >= b.first_scan && scan_code <= b.last_scan) return &b;
  }
  return nullptr;
}

bool condition_holds(const run::monitor& m, const key_condition& when) {
  const page_id shown = m.pos.current_screen;
  // An answer that arrives during a terminal selection ends the edit flag,
  // not the selection.
  if (when.idle_only && (m.edit.edit_active || m.terminal.selecting())) return false;
  if (when.only_on != page_id::none && shown != when.only_on) return false;
  return when.never_on == page_id::none || shown != when.never_on;
}

}  // namespace tarvok::input
