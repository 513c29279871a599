// SIGHUP is what logrotate's postrotate sends: the line trace is opened again
// by its name, so that it goes on in a new file, and the program goes on
// polling. The trace and the error stream say so.
#pragma once

namespace tarvok::run {
struct session;
}

namespace tarvok::shell {

void reopen_trace_on_hangup(run::session& m);

}  // namespace tarvok::shell
