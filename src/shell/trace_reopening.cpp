/*
 * Reopens the line trace by its name and tells the outcome. Without a trace it only says so; a
 * refused name or a failed reopening leaves polling and the trace going.
 */
#include "shell/trace_reopening.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/line_trace.h"
#include "run/session.h"
#include "setup/kept_file_check.h"
#include "shell/event_report.h"

namespace tarvok::shell {

void reopen_trace_on_hangup(run::session& m) {
  platform::LineTrace* trace = m.platform.line_trace;
  if (trace == nullptr) {
    tell(m, platform::priority::info, "SIGHUP: no --trace file to reopen; polling goes on");
    return;
  }
  // A name that has come to lead to a kept file is refused as at start.
  const std::vector<std::filesystem::path> folders{m.platform.work_dir, std::filesystem::current_path()};
  // Checked on every hangup, since a link under the same name may lead elsewhere by now. A refusal
  // keeps reopen from being called at all.
  std::optional<std::string> refused = setup::refuse_kept_file("--trace", trace->path(), folders);
  std::string error;
  if (!refused && trace->reopen(error)) {
    trace->note("trace file reopened on SIGHUP");
    tell(m, platform::priority::info, "SIGHUP: trace file " + trace->path() + " reopened");
    return;
  }
  const std::string why = refused ? *refused : error;
  // Written to the file still open, so the trace itself shows why it was not changed.
  trace->note("trace file not reopened on SIGHUP: " + why);
  tell(m, platform::priority::warning, "SIGHUP: " + why + "; the trace goes on in the file it had open");
}

}  // namespace tarvok::shell
