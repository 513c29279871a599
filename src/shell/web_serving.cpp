/*
 * Connects the HTTP face to the running program in both directions. The wait runs the face when
 * its descriptor is readable or its deadline has come; the face reads the session through the
 * sources given to it and acts on it through the command desk. Both are closures over the session,
 * called from within the face, so the session must outlive their use.
 */
#include "shell/web_serving.h"

#include <poll.h>

#include "commands/command_record.h"
#include "platform/files/loaded_module.h"
#include "shell/event_report.h"
#include "shell/face_commands.h"
#include "shell/metrics_writing.h"

namespace tarvok::shell {
namespace {

// A refusal that cannot be recorded is said as every failing append is: the
// command it refused was not taken either way.
void record_refusal(run::session& m, audit::audit_entry attempt) {
  const commands::record_parts parts{m.audit, m.events, m.platform.clock};
  if (!commands::record_action(parts, std::move(attempt))) tell(m, platform::priority::warning, m.audit.failure);
}

web::command_desk desk_of(run::session& m) {
  return {
      [&m](std::string_view slot, std::string_view field, std::string_view value, bool confirmed,
           const commands::sender& from) { return submit_field_command(m, slot, field, value, confirmed, from); },
      [&m](std::uint64_t ticket) { return take_command_result(m, ticket); },
      [&m](const commands::sender& from) { return clear_fault_latches(m, from); },
      [&m](const commands::sender& from, std::optional<std::size_t> number) { return remove_faults(m, from, number); },
      [&m](audit::audit_entry attempt) { record_refusal(m, std::move(attempt)); },
  };
}

}  // namespace

std::variant<web::start_face_function, std::string> load_http_module() {
  return platform::module_function<web::start_face_function>(web::module_file, web::start_face_symbol,
                                                             "the HTTP face");
}

void serve_on_wait(web::face& face, platform::PollWaiter& waiter) {
  web::face* served = &face;
  // A readable descriptor and a passed deadline lead to the same run. The descriptor and the
  // face's address are taken once, here, so the face must stay in place while the waiter is used.
  waiter.add_source(served->fd(), [] { return short{POLLIN}; }, [served](short) { served->run(); });
  waiter.add_deadline([served] { return served->due(); }, [served] { served->run(); });
}

web::face_sources web_sources(run::session& m, std::string installation, web::access_rules access) {
  // The program's own read-only setting replaces whatever the caller put in the rules.
  access.read_only = m.platform.read_only;
  return {{m.view, m.events, m.history.faults},
          [&m, installation = std::move(installation)] { return exposition_now(m, installation); },
          m.audit.recent,
          desk_of(m),
          std::move(access)};
}

void attach_web_face(web::face& face, run::session& m, std::string installation, web::access_rules access) {
  // The sources come first, so that a view change never reaches a face that has none yet.
  face.attach(web_sources(m, std::move(installation), std::move(access)));
  m.platform.view_watchers.push_back([&face] { face.view_changed(); });
  // The start line names it, with the port the kernel chose for port 0.
  m.platform.faces.push_back({"http", face.address().name()});
}

}  // namespace tarvok::shell
