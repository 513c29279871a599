// The keys that act across pages: one row each of key, condition and action,
// in the manner of a key-to-action table. Every key without a row goes to the
// page shown (run/page.h, `keys`).
#pragma once

#include <span>

#include "run/page_id.h"

namespace tarvok::run {
struct monitor;
}

namespace tarvok::input {

// When a bound key acts. `none` in a page member means "any page".
struct key_condition {
  bool idle_only = false;                    // not while a field edit or a terminal selection lasts
  run::page_id only_on = run::page_id::none;   // acts on this page only
  run::page_id never_on = run::page_id::none;  // acts on every page but this one
};

// The action of a bound key; `to_page` hands the key to the page shown.
using key_action = void (*)(run::monitor& m, int scan_code);

struct key_binding {
  int first_scan;  // extended key codes first_scan .. last_scan share the row
  int last_scan;
  key_condition when;
  key_action act;
};

std::span<const key_binding> key_bindings();
// The row of an extended key, or null: the key is the page's.
const key_binding* find_binding(int scan_code);
bool condition_holds(const run::monitor& m, const key_condition& when);

}  // namespace tarvok::input
