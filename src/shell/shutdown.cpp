#include "shell/shutdown.h"

#include "commands/pending_reads.h"

#include "faultlog/fault_log_file.h"
#include "faultlog/fault_recording.h"
#include "platform/files/priority_lines.h"
#include "run/session.h"
#include "shell/metrics_writing.h"
#include "shell/stop_request.h"

namespace tarvok::shell {
namespace {

// A history file that could not be read all run was never written over: its
// records are safe, this run's are not.
int report_unreadable_history(session& m) {
  const std::size_t unsaved = m.history.faults.count();
  platform::write_line(m.platform.err, unsaved == 0 ? platform::priority::warning : platform::priority::error,
                       m.file("tarvok.flt").string() + " " + m.history.file.unreadable + ": it was left as it is; " +
                           (unsaved == 0 ? std::string("no fault of this run was lost")
                                         : "the " + std::to_string(unsaved) + " faults recorded in this run are lost"));
  return unsaved == 0 ? 0 : 1;
}

// Written only when it changed, so an unchanged history cannot fail here.
int save_history_at_exit(session& m) {
  const auto failure = faultlog::save_changed_history(m.history, m.history_file(), m.platform.clock).failure;
  if (!m.history.file.unreadable.empty()) return report_unreadable_history(m);
  if (!failure) return 0;
  run::write_error_line(m, faultlog::save_failure_message(*failure));
  platform::write_line(m.platform.err, platform::priority::error,
                       m.file("tarvok.flt").string() + ": " + failure->reason() +
                           "; the faults recorded since the last save are lost");
  return 1;
}

}  // namespace

int shut_down(session& m) {
  // A command's field no poll will read again: its trail ends without the read.
  commands::end_all_reads(m.commands, {m.audit, m.events, m.platform.clock}, m.devices);
  release_platform(m);
  write_stopped_metrics(m);
  const int code = save_history_at_exit(m);
  m.folder_lock.reset();  // the history is in its file: another program may start here
  return code;
}

}  // namespace tarvok::shell
