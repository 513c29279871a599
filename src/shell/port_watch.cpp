/*
 * Follows the serial port's state and tells the operator, the line trace and the event report when
 * it changes. watch_port runs on every main loop pass and turns the result of upkeep, a port name
 * while lost and empty otherwise, into the text for the message row. reopen_silent_port only lets
 * the port go and then relies on watch_port to announce it and on later passes to reopen it.
 */
#include "shell/port_watch.h"

#include "run/session.h"
#include "screens/message_line.h"
#include "shell/event_report.h"

namespace tarvok::shell {

std::string port_lost_text(const std::string& port_name) { return "port " + port_name + " lost - retrying"; }

void watch_port(session& m) {
  const std::string lost = m.serial_port->upkeep();
  // The port counts as up only when both upkeep and lost() report no loss.
  m.link.port_lost = !lost.empty() || m.serial_port->lost();
  if (!lost.empty()) link::port_gone(m.link.silence);
  const std::string text = lost.empty() ? std::string() : port_lost_text(lost);
  const std::string& standing = m.message_line.texts[static_cast<std::size_t>(screens::message_source::port)];
  // Worked out before set_message replaces the standing text, so each change is reported once and
  // not on every pass.
  const bool changed = text != standing;
  if (changed && m.platform.line_trace) {
    m.platform.line_trace->note(lost.empty() ? "port back" : "port " + lost + " lost");
  }
  if (changed && lost.empty()) tell_port_back(m, m.platform.port_name(m.config.setup.com_port));
  if (changed && !lost.empty()) tell_port_lost(m, text);
  screens::set_message(m.screen(), m.colours, m.message_line, screens::message_source::port, text);
}

void reopen_silent_port(session& m) {
  platform::SerialPort& port = *m.serial_port;
  if (!link::reopen_after_cycle(m.link.silence, m.link.counters.frames_sent,
                                [&port] { return port.reopening_would_reach(); })) {
    return;
  }
  if (m.platform.line_trace) {
    m.platform.line_trace->note("port silent for " + std::to_string(link::silent_cycles_before_reopening) +
                                " poll cycles - opened again from its name");
  }
  tell(m, platform::priority::notice,
       "nothing answered on " + m.platform.port_name(m.config.setup.com_port) + " for " +
           std::to_string(link::silent_cycles_before_reopening) + " poll cycles: opened again from its name");
  // Set before watch_port runs, since that call can report the loss through tell_port_lost.
  m.told.reopening_silent_port = true;
  port.let_go();
  watch_port(m);  // the notice at once, as for a lost port
}

}  // namespace tarvok::shell
