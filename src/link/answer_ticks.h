// How long the link waits for a device's answer at the line's rate.
#pragma once

#include <cstdint>

#include "devices/device_type.h"
#include "link/line_rates.h"

namespace tarvok::link {

// The countdown of an answer from `type` at the line rate of `user_br`.
constexpr std::uint32_t answer_ticks(const devices::device_type& type, bool long_answer, int user_br) {
  const devices::answer_times& times = slow_rate(user_br) ? type.at_slow_rates : type.at_fast_rates;
  return long_answer ? times.long_answer : times.answer;
}

}  // namespace tarvok::link
