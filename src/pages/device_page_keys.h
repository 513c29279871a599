// The keys of the status, pre-select and comm/util pages: moving between
// fields, moving within one, cycling or typing a value, programming it with
// Enter, cancelling with Esc. A device page names this as its own keys.
#pragma once

#include "platform/terminal/keyboard.h"

namespace tarvok::run {
struct session;
}

namespace tarvok::pages {

bool device_page_keys(run::session& m, platform::dos_key key);
// Esc: the edit ends and the field shows its value again.
void cancel_edit(run::session& m);

}  // namespace tarvok::pages
