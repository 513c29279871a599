// A bound key: one row of key, condition and action, in the manner of a
// key-to-action table. The keys that act across pages have their rows in one
// table; a page's own bound keys are rows of its description. Every other
// key goes to the page shown.
#pragma once

#include "screens/page_id.h"

namespace tarvok::run {
struct page_parts;

// When a bound key acts. `none` in a page member means "any page".
struct key_condition {
  bool idle_only = false;                          // not while a field edit or a terminal selection lasts
  screens::page_id only_on = screens::page_id::none;   // acts on this page only
  screens::page_id never_on = screens::page_id::none;  // acts on every page but this one
};

using key_action = void (*)(const page_parts& p, int scan_code);

struct key_binding {
  int first_scan;  // extended key codes first_scan .. last_scan share the row
  int last_scan;
  key_condition when;
  key_action act;
};

}  // namespace tarvok::run
