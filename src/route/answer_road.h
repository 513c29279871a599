// Where a complete answer, or its time-out, goes: the one place that decides.
// Where a rotation runs only the answer to the frame out is taken (noise, and
// an answer after its time-out, are dropped); an answer for a page no longer
// in use is dropped; the command out takes its own; terminal mode takes every
// other answer; everything else is a poll's answer. Each road changes the layers'
// state and says what it changed; the pages draw it.
#pragma once

#include <optional>

#include "commands/command_arbiter.h"
#include "faultlog/fault_history.h"
#include "input/edit_state.h"
#include "link/frames.h"
#include "link/line_following.h"
#include "link/link_state.h"
#include "platform/time/clock.h"
#include "polling/schedule.h"
#include "route/poll_answer.h"
#include "route/terminal_answer.h"
#include "screens/page_id.h"
#include "state/device_state.h"

namespace tarvok::route {

// Everything an answer's road goes through; made once, when the port is open.
struct answer_road {
  link::link_state& link;
  const link::line_services& line;
  const link::pc_line& pc;
  polling::schedule& sched;
  state::device_state& devices;
  faultlog::fault_history& history;
  const platform::Clock& clock;
  commands::arbiter_state& commands;
  const commands::answer_parts& command_answers;
  input::edit_state& edit;
};

// The pages an answer can be for, as they stand now.
struct pages_in_use {
  screens::page_id shown = screens::page_id::none;
  screens::page_id polled = screens::page_id::none;  // whose rotation runs; none while a page owns the line
  bool device_page_asked = false;  // the page the request was sent for is a device page
  bool prints_answers = false;     // the page shown prints every answer (terminal mode)
};

enum class road {
  waiting,   // not the answer to the frame out: still waiting for it
  dropped,   // for a page no longer in use
  terminal,  // printed by terminal mode
  command,   // the command out's answer
  poll,      // a poll's answer, decoded
};

struct answer_taken {
  road went = road::waiting;
  poll_answer_changes poll;                          // road poll
  std::optional<commands::finished_command> command;  // road command
  terminal_answer printed;                            // road terminal
};

// The complete answer in the response buffer. `history_file`: where new faults
// are kept (read anew each time, as the platform's file operations may change).
answer_taken take_complete_answer(const answer_road& road, const pages_in_use& pages,
                                  const faultlog::history_file& history_file);

struct time_out_taken {
  std::optional<commands::finished_command> command;  // the command out, unanswered
  std::optional<int> silent;                          // the device of a poll, marked silent
};

time_out_taken take_time_out(const answer_road& road, const pages_in_use& pages);

}  // namespace tarvok::route
