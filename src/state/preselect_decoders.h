// Decoders of the pre-select answer (SEL) and the pre-select-programmed answer
// (PGM) of a transceiver; row 1 when polled_unit is 1, otherwise row 2.
#pragma once

#include <string_view>

#include "state/device_state.h"

namespace tarvok::state {

// Fields +1 to +5 of the three pre-selects. A section the answer lacks (no " 2"
// or " 3"), or the values after a missing "F" or "C", are left unchanged.
void decode_preselects(device_state& state, std::string_view answer, int polled_unit);

// The unit's three preset_programmed flags; a missing section leaves its flag.
void decode_programmed(device_state& state, std::string_view answer, int polled_unit);

}  // namespace tarvok::state
