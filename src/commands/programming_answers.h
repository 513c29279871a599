// The device's answer to a programming frame. A value it confirms that fits
// the field becomes the field's text, with what follows from it (the RF off
// after a new UCF, the PC's port after a new rate or parity of the device it
// talks to, the pre-select read again); any other answer is a refusal, and
// the field's text from before stands again.
#pragma once

#include <string>
#include <string_view>

#include "commands/command.h"
#include "link/line_following.h"
#include "polling/poll_sequences.h"
#include "polling/schedule.h"
#include "state/device_state.h"

namespace tarvok::commands {

// Longest value taken from an answer; a longer one is cut (and then refused,
// as no field is as wide).
inline constexpr std::size_t answer_value_capacity = 40;

// The value of an answer: after its first "_", up to the first carriage
// return, at most answer_value_capacity long; nothing when it has no "_".
std::string answer_value(std::string_view answer);

struct answer_parts {
  state::device_state& devices;
  const link::pc_line& pc;  // follows a new rate or parity of the device on the PC's line
  polling::schedule& sched;
  polling::poll_sequences& polls;
};

// The value a device answered for `target`: when it fits the field, the field
// and what follows from it take it (the value as the field now holds it is
// left in `value`) and true; false for a refusal, which changes nothing.
bool take_confirmed_value(const answer_parts& parts, const field_target& target, std::string& value);

// Takes `answer` for the field `target` programmed, whose text was `before`.
// The field's entry holds the outcome's text afterwards, unshown.
result take_programming_answer(const answer_parts& parts, const field_target& target, std::string_view answer,
                               std::string_view before);

}  // namespace tarvok::commands
