// The keys of terminal mode and of the key definitions screen that no
// binding row takes (and the bound ones the rows hand to these pages).
#pragma once

#include "platform/terminal/keyboard.h"

namespace tarvok::run {
struct monitor;
}

namespace tarvok::input {

bool terminal_keys(run::monitor& m, platform::dos_key key);
bool key_definitions_keys(run::monitor& m, platform::dos_key key);

}  // namespace tarvok::input
