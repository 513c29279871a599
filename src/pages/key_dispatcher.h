// Turns one key press into an action: a bound key by its row (the rows every
// page shares, then the page's own), every other key by the page shown.
#pragma once

#include "run/key_binding.h"

namespace tarvok::pages {

// The row that owns an extended key on the page shown: a row every page
// shares first, then one of the page's own; null when the key is the page's
// to handle.
const run::key_binding* binding_for(const run::session& m, int scan_code);
// Reads one key (both codes of an extended key) and acts on it.
void dispatch_key(run::session& m);

}  // namespace tarvok::pages
