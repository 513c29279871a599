// The keys that act across pages: one row each of key, condition and action
// (run/key_binding.h). A page's own bound keys are rows of its description;
// every other key goes to the page shown (its `keys`).
#pragma once

#include <span>

#include "run/key_binding.h"

namespace tarvok::pages {

std::span<const run::key_binding> shared_key_bindings();
// The row of `rows` for an extended key, or null.
const run::key_binding* find_binding(std::span<const run::key_binding> rows, int scan_code);
// `idle`: no field edit or terminal selection lasts.
bool condition_holds(screens::page_id shown, bool idle, const run::key_condition& when);

}  // namespace tarvok::pages
