/*
 * Turns a pending stop request into a program_exit exception, thrown after shut_down has run.
 */
#include "shell/stop_request.h"

#include "run/session.h"
#include "shell/shutdown.h"

namespace tarvok::shell {

void end_if_stop_requested(session& m) {
  if (m.platform.stop_requested()) throw program_exit{shut_down(m)};
}

}  // namespace tarvok::shell
