/*
 * Joins the SNMP face to the session and to the program's wait. The face is made over the
 * session's view, events and faults; after that the waiter brings it ready descriptors and due
 * timers, and the view's watchers tell it of changes. What it has to say comes back through one
 * callback.
 */
#include "shell/snmp_attachment.h"

#include "platform/files/loaded_module.h"
#include "screens/message_line.h"
#include "shell/event_report.h"

namespace tarvok::shell {

std::variant<snmp::make_face_function, std::string> load_snmp_module() {
  return platform::module_function<snmp::make_face_function>(snmp::module_file, snmp::make_face_symbol,
                                                             "the SNMP face");
}

std::unique_ptr<snmp::face> attach_snmp_face(run::session& m, platform::PollWaiter& waiter,
                                             snmp::make_face_function make, const std::string& socket) {
  auto say = [&m](const snmp::face_notice& notice) {
    screens::set_message(m.screen(), m.colours, m.message_line, screens::message_source::snmp, notice.line);
    if (notice.warning) {
      tell(m, platform::priority::warning, notice.stream);
    } else {
      tell(m, platform::priority::info, notice.stream);
    }
  };
  std::unique_ptr<snmp::face> face(make({{m.view, m.events, m.history.faults}, m.platform.clock, socket, say}));
  // The callbacks below hold a plain reference. Returning the owning pointer does not move the
  // face itself, but none of them may run once it has ended.
  snmp::face& f = *face;
  waiter.add_sources([&f](std::vector<pollfd>& fds) { f.add_wanted(fds); },
                     [&f](const std::vector<pollfd>& fds) { f.take_ready(fds); });
  waiter.add_deadline([&f] { return f.due(); }, [&f] { f.run_timers(); });
  m.platform.view_watchers.push_back([&f] { f.view_changed(); });
  return face;
}

}  // namespace tarvok::shell
