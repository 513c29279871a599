// Where the terminal's pages act on the installation: programming a field,
// clearing the fault latches, a terminal line, ending the program. Each goes
// through the command layer, so another face doing the same does it alike.
#pragma once

#include <string>
#include <string_view>

#include "commands/command_arbiter.h"
#include "commands/terminal_lines.h"
#include "polling/poll_sequences.h"

namespace tarvok::commands {

struct desk_parts {
  arbiter_state& arbiter;
  const sending_parts& sending;
  const terminal_line_parts& lines;
  state::device_state& devices;
  polling::poll_sequences& polls;
  bool& exit_request;
};

class command_desk {
 public:
  explicit command_desk(const desk_parts& parts) : p_(parts) {}

  // The field's new value (in its table entry, as the edit committed it) to its device.
  programming_frame program_field(const field_target& target, const sender& from, std::string before);
  // F6: the fault items forget their latches and every fault status is read at once.
  void clear_fault_latches();
  void send_terminal_line(std::string_view line, screens::page_id shown);
  void end_program();

 private:
  desk_parts p_;
};

}  // namespace tarvok::commands
