#include "shell/event_follow_up.h"

#include <algorithm>

#include "commands/command_record.h"
#include "shell/event_report.h"
#include "state/field_tables.h"

namespace tarvok::shell {
namespace {

// The switch unit's position field of a path.
int position_field(const std::string& path) { return path == "uplink" ? state::status_uls : state::status_dls; }

// A command that set the path's position is out or waits for its read: the move is its.
bool moved_by_command(const run::session& m, const std::string& path) {
  const commands::field_target target{state::switch_unit, state::field_table::status, position_field(path)};
  if (m.commands.out && m.commands.out->target == target) return true;
  return std::any_of(m.commands.reads.begin(), m.commands.reads.end(),
                     [&](const commands::pending_read& r) { return r.target == target; });
}

void audit_switch_over(run::session& m, const view::event& e) {
  if (moved_by_command(m, e.field)) return;
  audit::audit_entry entry;
  entry.face = "switch unit";
  entry.who = "AUTO";
  entry.action = "switch_over";
  entry.device = "switch";
  entry.field = e.field;
  entry.before = e.before;
  entry.after = e.after;
  entry.outcome = "moved by the switch unit";
  const commands::record_parts parts{m.audit, m.events, m.platform.clock};
  if (!commands::record_action(parts, entry)) tell(m, platform::priority::warning, m.audit.failure);
}

}  // namespace

void follow_up_events(run::session& m, std::uint64_t since) {
  const std::uint64_t last = m.events.last_sequence();
  for (std::uint64_t n = since + 1; n <= last; ++n) {
    // Copied: an audit line appends to the log, which may drop the oldest.
    const view::event* e = m.events.find(n);
    if (e != nullptr && e->kind == view::event_kind::path_switched) audit_switch_over(m, view::event(*e));
  }
  // Told after the switch-overs are, so that theirs are told with the rest.
  for (std::uint64_t n = since + 1; n <= m.events.last_sequence(); ++n) {
    const view::event* e = m.events.find(n);
    if (e != nullptr && e->kind == view::event_kind::command) tell(m, platform::priority::notice, "audit: " + e->text);
  }
}

}  // namespace tarvok::shell
