/*
 * Puts a recognised fault into the history in memory under the current date and time, counts it,
 * then tries to bring the file up to date. A fault that the list does not take is neither counted
 * nor saved.
 */
#include "faultlog/fault_recorder.h"

#include <string>

#include "faultlog/fault_log_file.h"
#include "run/monitor.h"
#include "screens/message_line.h"

namespace tarvok::faultlog {

void fault_recorder::log_fault(std::string_view equipment, std::string_view fault_text) {
  const platform::Clock& clock = m_.platform.clock;
  if (!m_.faults.append(make_fault_entry(clock.date_text(), clock.time_text(), equipment, fault_text))) return;
  ++m_.faults_logged;
  save_changed_history(m_);
}

std::optional<platform::file_error> save_changed_history(run::monitor& m) {
  // Before the history was read, saving would overwrite it with nothing.
  if (!m.fault_log_loaded || !m.faults.changed()) return std::nullopt;
  const auto failure = save_fault_log(m.file("tarvok.flt"), m.faults, m.platform.replace_file);
  // A success sends an empty text under the same source, in place of what an earlier failure said.
  screens::set_message(m.screen(), m.colours, m.message_line, screens::message_source::fault_history,
                       failure ? "Fault history not saved (kept in memory): " + failure->reason() : std::string());
  return failure;
}

}  // namespace tarvok::faultlog
