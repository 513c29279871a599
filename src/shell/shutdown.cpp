#include "shell/shutdown.h"

#include "faultlog/fault_log_file.h"
#include "faultlog/fault_recorder.h"
#include "run/monitor.h"
#include "shell/program_exit.h"

namespace tarvok::shell {

int shut_down(monitor& m) {
  release_platform(m);
  // Written only when it changed, so an unchanged history cannot fail here.
  if (const auto failure = faultlog::save_changed_history(m)) {
    m.platform.err << "ERROR: " << faultlog::save_failure_message(*failure) << "\n"
                   << "tarvok: " << m.file("tarvok.flt").string() << ": " << failure->reason()
                   << "; the faults recorded since the last save are lost\n";
    m.platform.err.flush();
    return 1;
  }
  return 0;
}

}  // namespace tarvok::shell
