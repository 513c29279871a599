// The keys of the status, pre-select and comm/util pages: moving between
// fields, moving within one, cycling or typing a value, programming it with
// Enter, cancelling with Esc. A device page names this as its own keys.
#pragma once

#include "platform/terminal/keyboard.h"

namespace tarvok::run {
struct monitor;
}

namespace tarvok::input {

bool device_page_keys(run::monitor& m, platform::dos_key key);

// Enter on a field that was not edited: "ERR" for 27 ticks, then the value again.
void refuse_unedited_field(run::monitor& m);

}  // namespace tarvok::input
