#include "commands/command_desk.h"

#include <utility>

#include "state/fault_detection.h"
#include "state/field_tables.h"

namespace tarvok::commands {

programming_frame command_desk::program_field(const field_target& target, const sender& from, std::string before) {
  return send_field_command(p_.arbiter, p_.sending, target, from, std::move(before));
}

// The status page is drawn again with the next reports.
void command_desk::clear_fault_latches() {
  state::clear_fault_latches(p_.devices);
  state::clear_shown(p_.devices, state::field_table::status);
  p_.polls.clear_faults_request = true;
}

void command_desk::send_terminal_line(std::string_view line, screens::page_id shown) {
  commands::send_terminal_line(p_.lines, line, shown);
}

void command_desk::end_program() { p_.exit_request = true; }

}  // namespace tarvok::commands
