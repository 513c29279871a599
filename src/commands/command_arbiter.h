// One command at a time on the line, between polls: the arbiter sends a
// command's frame when the line is free and holds it as the exchange out
// until its answer or time-out, which end it with a result.
#pragma once

#include <optional>
#include <string>

#include "commands/command.h"
#include "commands/programming_answers.h"
#include "commands/programming_frames.h"
#include "link/frames.h"
#include "link/link_state.h"
#include "polling/schedule.h"
#include "setup/user_setup.h"
#include "state/device_state.h"

namespace tarvok::commands {

// A field command on the line.
struct sent_command {
  field_target target;
  sender from;
  std::string before;  // the field's text before: the address it still listens on, what a refusal puts back
};

struct arbiter_state {
  std::optional<sent_command> out;  // the command whose frame is out
};

// A command that has ended, with what came of it.
struct finished_command {
  sent_command command;
  result outcome;
};

// What sending a frame takes.
struct sending_parts {
  link::link_state& link;
  const link::line_services& line;
  state::device_state& devices;
  const setup::configuration& config;
  polling::schedule& sched;  // the exchange out holds the keys and the rotation
};

// Programs `target` with the value its table entry holds (as an edit commits
// it): the frame goes out at once and stands as the exchange out.
programming_frame send_field_command(arbiter_state& arbiter, const sending_parts& parts, const field_target& target,
                                     const sender& from, std::string before);

// The answer in the response buffer ends the command out.
finished_command take_command_answer(arbiter_state& arbiter, const answer_parts& parts, link::link_state& link);
// Its time-out ends it: the device did not answer, and the field keeps the
// text sent until the next poll reads the device.
finished_command end_unanswered_command(arbiter_state& arbiter);

}  // namespace tarvok::commands
