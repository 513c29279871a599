#include "shell/shutdown.h"

#include "faultlog/fault_log_file.h"
#include "run/monitor.h"
#include "shell/program_exit.h"

namespace tarvok::shell {

int shut_down(monitor& m) {
  release_platform(m);
  // Before the history was read, saving would overwrite it with nothing.
  if (m.fault_log_loaded) {
    if (const auto error = faultlog::save_fault_log(m.file("tarvok.flt"), m.faults)) fatal_error(m, *error);
  }
  return 0;
}

}  // namespace tarvok::shell
