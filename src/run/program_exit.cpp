#include "run/program_exit.h"

#include "run/session.h"

namespace tarvok::run {

void release_platform(session& m) {
  m.serial_port.reset();  // restores the port's old settings and releases its lock
  m.platform.timers.timer_release_all();
  m.platform.display.set_video_mode(-1);
  for (const std::string& note : m.exit_notes) m.platform.err << note << "\n";
  m.exit_notes.clear();
  m.platform.err.flush();
}

void fatal_error(session& m, std::string_view message) {
  // The operator's terminal comes back before the message, so it can be read.
  release_platform(m);
  m.platform.err << "ERROR: " << message << "\n";
  m.platform.err.flush();
  m.folder_lock.reset();
  throw program_exit{1};
}

}  // namespace tarvok::run
