#include "shell/face_commands.h"

#include "shell/view_refresh.h"

namespace tarvok::shell {

commands::command_climate climate_of(const run::session& m) {
  commands::command_climate c;
  c.read_only = m.platform.read_only;
  c.port_lost = m.link.port_lost;
  c.paused = polling_of(m).why_not;
  if (m.edit.edit_active && run::device_page_shown(m)) c.editing_unit = m.pos.selected_unit;
  c.audit_failing = !m.audit.failure.empty();
  return c;
}

submitted submit_field_command(run::session& m, std::string_view slot, std::string_view field, std::string_view value,
                               bool confirmed, const commands::sender& from) {
  submitted s;
  s.check = commands::check_field_request(m.view, m.devices, climate_of(m), slot, field, value, confirmed);
  if (s.check.verdict != commands::request_verdict::accepted) return s;
  s.ticket = commands::queue_field_command(m.commands, s.check.target, s.check.value, from);
  return s;
}

std::optional<commands::result> take_command_result(run::session& m, std::uint64_t ticket) {
  const auto at = m.commands.finished.find(ticket);
  if (at == m.commands.finished.end()) return std::nullopt;
  commands::result r = at->second;
  m.commands.finished.erase(at);
  return r;
}

}  // namespace tarvok::shell
