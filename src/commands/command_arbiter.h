// One command at a time on the line, between polls: the arbiter sends a
// command's frame when the line is free and holds it as the exchange out
// until its answer or time-out, which end it with a result. The terminal's
// commands go out at once (its edit holds polling); another face's wait in
// line for the end of the exchange out, each before the next poll.
#pragma once

#include <cstdint>
#include <array>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "commands/command.h"
#include "commands/command_record.h"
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
  std::uint64_t ticket = 0;
  field_target target;
  sender from;
  std::string before;  // the field's text before: the address it still listens on, what a refusal puts back
  std::string sent;    // the value that went out
  std::uint64_t audited = 0;  // the audit number of its lines
};

// A command of another face, waiting for the line.
struct waiting_command {
  std::uint64_t ticket = 0;
  field_target target;
  std::string value;  // as the terminal would commit it
  sender from;
};

// A command that has ended, with what came of it.
struct finished_command {
  sent_command command;
  result outcome;
};

struct arbiter_state {
  std::optional<sent_command> out;              // the command whose frame is out
  std::deque<waiting_command> waiting;          // another face's commands, in the order they came
  std::map<std::uint64_t, result> finished;     // what became of another face's commands, by ticket, until taken
  std::vector<pending_read> reads;              // commands whose field the next poll reads, for the audit
  std::array<std::string, 3> carrier_off{};     // by unit: what switched its carrier off, until it is on again
  std::uint64_t next_ticket = 1;
};

// What sending a frame takes.
struct sending_parts {
  link::link_state& link;
  const link::line_services& line;
  state::device_state& devices;
  const setup::configuration& config;
  polling::schedule& sched;  // the exchange out holds the keys and the rotation
  const record_parts& record;
};

struct sending {
  bool sent = false;
  std::string refusal;  // not sent: why
  programming_frame frame;
};

// Programs `target` with the value its table entry holds (as an edit commits
// it): recorded in the audit trail, then the frame goes out at once and
// stands as the exchange out. When the trail cannot be written nothing goes
// out and the entry has `before` again.
sending send_field_command(arbiter_state& arbiter, const sending_parts& parts, const field_target& target,
                           const sender& from, std::string before, std::uint64_t ticket = 0);

// Another face's command, in line for the next free line; its ticket.
std::uint64_t queue_field_command(arbiter_state& arbiter, const field_target& target, std::string value,
                                  const sender& from);
// Sends the first command in line, when one waits; true when a frame went
// out (or a command ended without one).
bool send_waiting_command(arbiter_state& arbiter, const sending_parts& parts);

// Every command in line ends unsent, for `reason`.
void refuse_waiting_commands(arbiter_state& arbiter, const std::string& reason);

// The answer in the response buffer ends the command out.
finished_command take_command_answer(arbiter_state& arbiter, const answer_parts& parts, link::link_state& link);
// Its time-out ends it: the device did not answer, and the field keeps the
// text sent until the next poll reads the device.
finished_command end_unanswered_command(arbiter_state& arbiter);

}  // namespace tarvok::commands
