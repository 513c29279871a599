#include "shell/port_watch.h"

#include "run/monitor.h"
#include "screens/port_notice.h"

namespace tarvok::shell {

std::string port_lost_text(const std::string& port_name) { return "port " + port_name + " lost - retrying"; }

void watch_port(monitor& m) {
  const std::string lost = m.serial_port->upkeep();
  const std::string text = lost.empty() ? std::string() : port_lost_text(lost);
  const bool changed = text != m.port_notice.shown;
  if (changed && m.platform.line_trace) {
    m.platform.line_trace->note(lost.empty() ? "port back" : "port " + lost + " lost");
  }
  screens::show_port_notice(m.screen(), m.colours, m.port_notice, text);
}

}  // namespace tarvok::shell
