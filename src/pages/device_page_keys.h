// The keys of the status, pre-select and comm/util pages: moving between
// fields, moving within one, cycling or typing a value, programming it with
// Enter, cancelling with Esc. A device page names this as its own keys.
#pragma once

#include "input/field_context.h"
#include "platform/terminal/keyboard.h"
#include "run/page_parts.h"

namespace tarvok::pages {

bool device_page_keys(const run::page_parts& p, platform::dos_key key);
// Esc: the edit ends and the field shows its value again.
void cancel_edit(const input::field_context& c);

}  // namespace tarvok::pages
