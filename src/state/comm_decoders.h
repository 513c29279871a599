// Decoder of the comm/util answers (ASR, AS, BR, PS, LM, RFJ, RSW, LFE, LPE, XFE).
#pragma once

#include <string_view>

#include "state/device_state.h"

namespace tarvok::state {

// Stores the answer's value in field `field` of comm row `polled_unit` (0, 1, 2)
// by the text rule. A field without a decoder (3, 9, 10, or row 0 beyond 4) or a
// unit out of range is ignored.
void decode_comm_value(device_state& state, std::string_view answer, int polled_unit, int field);

}  // namespace tarvok::state
