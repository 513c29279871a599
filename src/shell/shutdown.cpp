#include "shell/shutdown.h"

#include "faultlog/fault_log_file.h"
#include "faultlog/fault_recording.h"
#include "run/session.h"
#include "shell/metrics_writing.h"
#include "shell/stop_request.h"

namespace tarvok::shell {
namespace {

// Written only when it changed, so an unchanged history cannot fail here.
int save_history_at_exit(session& m) {
  const auto failure = faultlog::save_changed_history(m.history, m.history_file()).failure;
  if (!failure) return 0;
  m.platform.err << "ERROR: " << faultlog::save_failure_message(*failure) << "\n"
                 << "tarvok: " << m.file("tarvok.flt").string() << ": " << failure->reason()
                 << "; the faults recorded since the last save are lost\n";
  m.platform.err.flush();
  return 1;
}

}  // namespace

int shut_down(session& m) {
  release_platform(m);
  write_stopped_metrics(m);
  const int code = save_history_at_exit(m);
  m.folder_lock.reset();  // the history is in its file: another program may start here
  return code;
}

}  // namespace tarvok::shell
