#include "run/program_exit.h"

#include "platform/files/priority_lines.h"
#include "run/session.h"

namespace tarvok::run {

void release_platform(session& m) {
  m.serial_port.reset();  // restores the port's old settings and releases its lock
  m.platform.timers.timer_release_all();
  m.platform.display.set_video_mode(-1);
  for (const std::string& note : m.exit_notes) platform::write_line(m.platform.err, platform::priority::warning, note);
  m.exit_notes.clear();
}

void write_error_line(session& m, std::string_view message) {
  m.platform.err << platform::priority_prefix(platform::priority::error) << "ERROR: " << message << " (in "
                 << m.platform.work_dir.string() << ")\n"
                 << std::flush;
}

void fatal_error(session& m, std::string_view message) {
  // The operator's terminal comes back before the message, so it can be read.
  release_platform(m);
  write_error_line(m, message);
  m.folder_lock.reset();
  throw program_exit{1};
}

}  // namespace tarvok::run
