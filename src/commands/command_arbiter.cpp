#include "commands/command_arbiter.h"

#include <utility>

#include "devices/unit_slots.h"

namespace tarvok::commands {

programming_frame send_field_command(arbiter_state& arbiter, const sending_parts& p, const field_target& target,
                                     const sender& from, std::string before) {
  const bool redundant = p.config.setup.redundant_flag == 1;
  programming_frame frame = frame_for(p.devices, redundant, target, before);
  p.link.command_frame = link::frame_start(frame.address) + frame.command + '\r';
  p.link.long_timeout = frame.long_timeout;
  p.sched.poll_outstanding = true;
  arbiter.out = sent_command{target, from, std::move(before)};
  link::send_frame(p.link, p.line, devices::type_of(frame.unit), p.config.setup.user_br);
  return frame;
}

finished_command take_command_answer(arbiter_state& arbiter, const answer_parts& parts, link::link_state& link) {
  finished_command done{*arbiter.out, {}};
  arbiter.out.reset();
  done.outcome = take_programming_answer(parts, done.command.target, link.response_buffer.view(), done.command.before);
  link.command_frame.clear();
  link.response_buffer.clear();
  parts.sched.poll_outstanding = false;
  return done;
}

finished_command end_unanswered_command(arbiter_state& arbiter) {
  finished_command done{*arbiter.out, {outcome::no_answer, "", ""}};
  arbiter.out.reset();
  return done;
}

}  // namespace tarvok::commands
