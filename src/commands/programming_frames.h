// The frame that programs one field: the mnemonic of the field and its new
// value, at the address the device still listens on, with the answer time
// its command takes. Building it changes what must change as the command
// goes out (a pre-select's programmed mark; a refused address put back).
#pragma once

#include <string>
#include <string_view>

#include "commands/command.h"
#include "state/device_state.h"

namespace tarvok::commands {

struct programming_frame {
  std::string address;  // the device's address text, or the switch unit's for a transceiver's new address
  std::string command;  // "UCF_14300.000"; empty: the frame goes out without a command
  bool long_timeout = false;
  int unit = 0;         // the device whose answer time the frame waits
  bool value_put_back = false;  // the field's value was not sendable: `before` stands again
};

// The frame for `target`, whose table entry holds the value to program and
// had `before` when it was chosen. Returns nothing for a field without a
// command of its own (Acquire Comm?, which starts a search instead).
programming_frame frame_for(state::device_state& devices, bool redundant, const field_target& target,
                            std::string_view before);

// Acquire Comm? set to YES: a search, no frame.
bool starts_search(const state::device_state& devices, const field_target& target);

}  // namespace tarvok::commands
