// Where the terminal's pages act on the installation: programming a field,
// clearing the fault latches, removing faults from the history, a terminal
// line, a search's start, ending the program. Each goes through the command
// layer, into the audit trail first, so another face doing the same does it
// alike; an action the trail cannot record is not taken.
#pragma once

#include <string>
#include <string_view>

#include "commands/command_arbiter.h"
#include "commands/terminal_lines.h"
#include "faultlog/fault_entry.h"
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

// What a terminal line is: typed, a key macro, or a choice of rate or parity.
enum class line_kind { typed, macro, baud_rate, parity };

class command_desk {
 public:
  explicit command_desk(const desk_parts& parts) : p_(parts) {}

  // The field's new value (in its table entry, as the edit committed it) to its device.
  sending program_field(const field_target& target, const sender& from, std::string before);
  // F6: the fault items forget their latches and every fault status is read at once.
  bool clear_fault_latches(const sender& from);
  // F8 (`one`) or F9 (all, `one` null): to be removed from the history once recorded.
  bool record_fault_removal(const sender& from, const faultlog::fault_entry* one);
  bool send_terminal_line(std::string_view line, screens::page_id shown, const sender& from, line_kind kind);
  // "Acquire Comm?" YES: recorded before the search takes the line.
  bool record_search(int unit, const sender& from);
  void end_program();
  // Why the last action was not taken: the audit trail's failure.
  const std::string& failure() const { return p_.sending.record.trail.failure; }

 private:
  bool record(const sender& from, std::string action, std::string device, std::string field,
              std::optional<std::string> sent);
  desk_parts p_;
};

}  // namespace tarvok::commands
