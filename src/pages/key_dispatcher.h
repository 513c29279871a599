// Turns one key press into an action: a bound key by its row (the rows every
// page shares, then the page's own), every other key by the page shown.
#pragma once

#include "platform/terminal/keyboard.h"
#include "run/key_binding.h"
#include "run/page.h"
#include "run/page_parts.h"

namespace tarvok::pages {

// The row that owns an extended key on the page shown: a row every page
// shares first, then one of the page's own; null when the key is the page's
// to handle.
const run::key_binding* binding_for(const run::page_description* shown, int scan_code);
// Acts on one key press on the page `shown`.
void dispatch_key(const run::page_parts& p, const run::page_description* shown, platform::dos_key key);

}  // namespace tarvok::pages
