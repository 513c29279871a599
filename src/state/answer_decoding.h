// Runs the decoder a request's row names on the answer to it: the one place
// that maps the request table's decoders to the decoding functions (the
// response dispatcher and the decoder fuzzer both come here).
#pragma once

#include <array>
#include <string_view>

#include "link/requests.h"
#include "state/device_state.h"
#include "state/fault_detection.h"

namespace tarvok::state {

// What the caller still has to do after decoding.
struct decoded_answer {
  std::array<bool, unit_count> status_text_taken{};  // rewrite these units' texts on row 2
  bool operating_read = false;                       // an operating status was read: the edit buffers may follow
};

decoded_answer decode_answer(device_state& devices, const link::request_row& request, std::string_view answer,
                             int polled_unit, fault_logger& logger);

}  // namespace tarvok::state
