/*
 * Turns the ways a run can end into one exit code: a code from start_up ends it before the main
 * loop, and a thrown program_exit brings its own.
 */
#include "shell/program.h"

#include "run/session.h"
#include "shell/main_loop.h"
#include "shell/shutdown.h"
#include "shell/startup.h"
#include "shell/stop_request.h"

namespace tarvok::shell {

int run_monitor(session& m) {
  try {
    if (const std::optional<int> code = start_up(m)) return *code;
    run_main_loop(m);
    return shut_down(m);
  } catch (const program_exit& exit) {
    // fatal_error and end_if_stop_requested release the platform before they throw, so shut_down
    // is not called here.
    return exit.code;
  }
}

}  // namespace tarvok::shell
