/*
 * Carries out what the terminal's pages ask for, with the audit record ahead of the effect. Most
 * methods go through the private record and return false, before doing anything, when it fails;
 * program_field leaves the recording to send_field_command. Ending the program only sets a flag
 * and records nothing.
 */
#include "commands/command_desk.h"

#include <utility>

#include "state/fault_detection.h"
#include "state/field_tables.h"

namespace tarvok::commands {
namespace {

std::string_view action_of(line_kind kind) {
  switch (kind) {
    case line_kind::typed: return "terminal_line";
    case line_kind::macro: return "key_macro";
    case line_kind::baud_rate: return "baud_rate";
    case line_kind::parity: return "parity";
  }
  // Reached only by a value outside the enum. Without a default in the switch, compilers can warn
  // when a new kind is not handled.
  return "terminal_line";
}

// A line as the trail shows it: its carriage returns as "<CR>".
std::string shown_line(std::string_view line) {
  std::string text;
  // "AB\r" becomes "AB<CR>", so the end of a typed line can be seen in the trail.
  for (const char c : line) {
    if (c == '\r') text += "<CR>";
    else text += c;
  }
  return text;
}

}  // namespace

bool command_desk::record(const sender& from, std::string action, std::string device, std::string field,
                          std::optional<std::string> sent) {
  audit::audit_entry e;
  e.face = face_name(from.via);
  e.who = from.who;
  e.action = std::move(action);
  e.device = std::move(device);
  e.field = std::move(field);
  e.sent = std::move(sent);
  e.outcome = "sent";
  return record_action(p_.sending.record, e);
}

sending command_desk::program_field(const field_target& target, const sender& from, std::string before) {
  return send_field_command(p_.arbiter, p_.sending, target, from, std::move(before));
}

// The status page is drawn again with the next reports.
bool command_desk::clear_fault_latches(const sender& from) {
  // The latches must still be there if the record fails, so nothing is cleared before it.
  if (!record(from, "clear_latches", "", "", std::nullopt)) return false;
  state::clear_fault_latches(p_.devices);
  state::clear_shown(p_.devices, state::field_table::status);
  p_.polls.clear_faults_request = true;
  return true;
}

bool command_desk::record_fault_removal(const sender& from, const faultlog::fault_entry* one) {
  if (one == nullptr) return record(from, "remove_all_faults", "", "", std::string("all"));
  // The entry's date, time, equipment and fault joined by spaces tell which fault was meant. The
  // removal itself is left to the caller, after a true return.
  return record(from, "remove_fault", "", "", one->date + " " + one->time + " " + one->equipment + " " + one->fault);
}

bool command_desk::send_terminal_line(std::string_view line, screens::page_id shown, const sender& from,
                                      line_kind kind) {
  if (!record(from, std::string(action_of(kind)), "", "", shown_line(line))) return false;
  // The qualified name is needed: inside the class, the plain name finds this method itself.
  commands::send_terminal_line(p_.lines, line, shown);
  return true;
}

bool command_desk::record_search(int unit, const sender& from) {
  return record(from, "search", slot_name(unit), "ACQUIRE", std::string("YES"));
}

void command_desk::end_program() { p_.exit_request = true; }

}  // namespace tarvok::commands
