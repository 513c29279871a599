#include "shell/terminal_refusal.h"

#include "platform/files/priority_lines.h"
#include "platform/terminal/terminal_needs.h"

namespace tarvok::shell {

void refuse_terminal(std::ostream& out, std::ostream& err, const platform::video_config& config) {
  // What to do about it first; the figures after it, for whoever reads them as
  // the old program printed them, ended by a line end so that a prompt or the
  // next line of a log does not follow on their line.
  err << platform::priority_prefix(platform::priority::error) << platform::unusable_terminal_line(config) << '\n'
      << std::flush;
  out << "failed setvideomode command\n"
      << "current video mode = " << config.mode << "\ncurrent video adapter = " << config.adapter
      << "\ncurrent video monitor = " << config.monitor << '\n'
      << std::flush;
}

}  // namespace tarvok::shell
