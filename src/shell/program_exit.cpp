#include "shell/program_exit.h"

#include "run/monitor.h"
#include "shell/shutdown.h"

namespace tarvok::shell {

void release_platform(monitor& m) {
  m.serial_port.reset();  // restores the port's old settings and releases its lock
  m.platform.timers.timer_release_all();
  m.platform.display.set_video_mode(-1);
}

void fatal_error(monitor& m, std::string_view message) {
  // The operator's terminal comes back before the message, so it can be read.
  release_platform(m);
  m.platform.err << "ERROR: " << message << "\n";
  m.platform.err.flush();
  m.folder_lock.reset();
  throw program_exit{1};
}

void end_if_stop_requested(monitor& m) {
  if (m.platform.stop_requested()) throw program_exit{shut_down(m)};
}

}  // namespace tarvok::shell
