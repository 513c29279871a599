/*
 * Carries out a face's requests on the running session and answers with a verdict. A field command
 * is checked, then queued, and its ticket fetches the result later; clearing latches and removing
 * faults answer directly, without a ticket. Those two go through the command desk, and its failure
 * to record them comes back as unavailable, with the audit trail's own message.
 */
#include "shell/face_commands.h"

#include "run/page_parts.h"
#include "shell/view_refresh.h"
#include "view/fault_records.h"

namespace tarvok::shell {

commands::command_climate climate_of(const run::session& m) {
  commands::command_climate c;
  c.read_only = m.platform.read_only;
  c.port_lost = m.link.port_lost;
  c.paused = polling_of(m).why_not;
  // An edit counts only while a device page is shown; otherwise editing_unit keeps its default.
  if (m.edit.edit_active && run::device_page_shown(m)) c.editing_unit = m.pos.selected_unit;
  c.audit_failing = !m.audit.failure.empty();
  return c;
}

submitted submit_field_command(run::session& m, std::string_view slot, std::string_view field, std::string_view value,
                               bool confirmed, const commands::sender& from) {
  submitted s;
  s.check = commands::check_field_request(m.view, m.devices, climate_of(m), slot, field, value, confirmed);
  // A refused request leaves the ticket at its default, so the verdict has to be looked at first.
  if (s.check.verdict != commands::request_verdict::accepted) return s;
  s.ticket = commands::queue_field_command(m.commands, s.check.target, s.check.value, from);
  return s;
}

namespace {

std::optional<action_done> refused_as(const run::session& m) {
  using commands::request_verdict;
  if (m.platform.read_only) return action_done{request_verdict::forbidden, "read-only: nothing is changed"};
  if (!m.audit.failure.empty()) return action_done{request_verdict::unavailable, "the audit trail cannot be written"};
  return std::nullopt;
}

}  // namespace

action_done clear_fault_latches(run::session& m, const commands::sender& from) {
  if (auto refused = refused_as(m); refused && refused->verdict == commands::request_verdict::unavailable) return *refused;
  // A wall display clears the latches too: F6 works there.
  const run::page_parts_of parts(m);
  if (!parts.parts().desk.clear_fault_latches(from)) return {commands::request_verdict::unavailable, m.audit.failure};
  return {};
}

action_done remove_faults(run::session& m, const commands::sender& from, std::optional<std::size_t> number) {
  using commands::request_verdict;
  if (auto refused = refused_as(m)) return *refused;
  if (m.pos.current_screen == screens::page_id::fault_log) {
    return {request_verdict::conflict, "the fault log is open at the terminal"};
  }
  faultlog::fault_list& faults = m.history.faults;
  const run::page_parts_of parts(m);
  commands::command_desk& desk = parts.parts().desk;
  if (!number) {
    // Recorded before the history is touched: if the audit line cannot be written, no record is
    // removed.
    if (!desk.record_fault_removal(from, nullptr)) return {request_verdict::unavailable, m.audit.failure};
    // Read before remove_all empties the list, for the reply.
    const std::size_t count = faults.count();
    faults.remove_all();
    return {request_verdict::accepted, std::to_string(count) + (count == 1 ? " record removed" : " records removed")};
  }
  // With an empty history count() is 0 and any number is refused. The walk below relies on this
  // range to stay inside the list.
  if (*number < 1 || *number > faults.count()) return {request_verdict::unknown, "no fault record " + std::to_string(*number)};
  auto at = faults.tail();
  // Number 1 is the tail itself; number 3 steps back twice, to the third newest.
  for (std::size_t i = 1; i < *number; ++i) --at;
  // A copy, because the reply still needs the record's words after it has left the list.
  const faultlog::fault_entry removed = *at;
  if (!desk.record_fault_removal(from, &removed)) return {request_verdict::unavailable, m.audit.failure};
  faults.remove(at);
  // The numbers move with every fault recorded: the words say which one went.
  const view::fault_record r = view::record_of(removed);
  return {request_verdict::accepted, "removed: " + r.date + " " + r.time + " " + r.equipment + " " + r.text};
}

std::optional<commands::result> take_command_result(run::session& m, std::uint64_t ticket) {
  const auto at = m.commands.finished.find(ticket);
  if (at == m.commands.finished.end()) return std::nullopt;
  commands::result r = at->second;
  // Erased as it is handed over: a second call with the same ticket gets nothing, just like a
  // command still waiting.
  m.commands.finished.erase(at);
  return r;
}

}  // namespace tarvok::shell
