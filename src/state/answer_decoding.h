// Runs the decoder a request's row names on the answer to it: the one place
// that maps the request table's decoders to the decoding functions (the
// answer route and the decoder fuzzer both come here). Decoding changes the
// tables and says what it changed; it draws nothing and records nothing.
#pragma once

#include <array>
#include <string_view>

#include "link/requests.h"
#include "state/device_state.h"
#include "state/fault_detection.h"

namespace tarvok::state {

struct answer_changes {
  field_table table = field_table::none;             // the table whose entries the answer fills
  std::array<bool, unit_count> status_text_taken{};  // these units' status texts on row 2 changed
  bool operating_read = false;                       // an operating status was read: the edit buffers may follow
  new_faults faults;                                 // fault fields that have just become "FLT"
};

answer_changes decode_answer(device_state& devices, const link::request_row& request, std::string_view answer,
                             int polled_unit);

}  // namespace tarvok::state
