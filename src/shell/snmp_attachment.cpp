#include "shell/snmp_attachment.h"

#include "screens/message_line.h"
#include "shell/event_report.h"

namespace tarvok::shell {

std::unique_ptr<snmp::snmp_face> attach_snmp_face(run::session& m, platform::PollWaiter& waiter,
                                                  const std::string& socket) {
  auto say = [&m](const snmp::face_notice& notice) {
    screens::set_message(m.screen(), m.colours, m.message_line, screens::message_source::snmp, notice.line);
    if (notice.warning) {
      tell(m, platform::priority::warning, notice.stream);
    } else {
      tell(m, platform::priority::info, notice.stream);
    }
  };
  auto face = std::make_unique<snmp::snmp_face>(snmp::face_sources{m.view, m.events, m.history.faults},
                                                m.platform.clock, snmp::agentx_settings{socket}, say);
  snmp::snmp_face& f = *face;
  waiter.add_sources([&f](std::vector<pollfd>& fds) { f.add_wanted(fds); },
                     [&f](const std::vector<pollfd>& fds) { f.take_ready(fds); });
  waiter.add_deadline([&f] { return f.due(); }, [&f] { f.run_timers(); });
  m.platform.view_watchers.push_back([&f] { f.view_changed(); });
  return face;
}

}  // namespace tarvok::shell
