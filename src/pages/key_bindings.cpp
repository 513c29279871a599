#include "pages/key_bindings.h"

#include <array>

#include "platform/terminal/keyboard.h"
#include "run/page_parts.h"

namespace tarvok::pages {
namespace {

using run::key_binding;
using run::key_condition;
using screens::page_id;
namespace scan = platform::scan;

template <page_id id>
void open(const run::page_parts& p, int) {
  p.pages.open(id);
}

void clear_faults(const run::page_parts& p, int) {
  if (!p.desk.clear_fault_latches(p.from)) screens::show_operator_notice(p.notices, "Nothing done: " + p.desk.failure());
}

void exit_program(const run::page_parts& p, int) { p.desk.end_program(); }

constexpr key_condition idle_not_on_keys{.idle_only = true, .never_on = page_id::key_definitions};
constexpr key_condition idle_anywhere{.idle_only = true};

constexpr std::array bindings{
    key_binding{scan::f(1), scan::f(1), idle_not_on_keys, open<page_id::status>},
    key_binding{scan::f(2), scan::f(2), idle_not_on_keys, open<page_id::preselect>},
    key_binding{scan::f(3), scan::f(3), idle_not_on_keys, open<page_id::comm_util>},
    key_binding{scan::f(4), scan::f(4), idle_anywhere, open<page_id::terminal>},
    key_binding{scan::alt_x, scan::alt_x, idle_anywhere, open<page_id::terminal>},
    key_binding{scan::f(5), scan::f(5), idle_not_on_keys, open<page_id::fault_log>},
    key_binding{scan::f(6), scan::f(6), {.idle_only = true, .only_on = page_id::status}, clear_faults},
    key_binding{scan::f(7), scan::f(7), {.never_on = page_id::key_definitions}, exit_program},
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

// An answer that arrives during a terminal selection ends the edit flag, not
// the selection: the caller counts both.
bool condition_holds(page_id shown, bool idle, const key_condition& when) {
  if (when.idle_only && !idle) return false;
  if (when.only_on != page_id::none && shown != when.only_on) return false;
  return when.never_on == page_id::none || shown != when.never_on;
}

}  // namespace tarvok::pages
