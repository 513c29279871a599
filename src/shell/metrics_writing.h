// The metrics file from the session: written after every poll cycle and when
// a device goes silent, with row 25 saying so while writes fail.
#pragma once

namespace tarvok::run {
struct session;
}

namespace tarvok::shell {

void write_metrics(run::session& m);
// Writes it when a whole poll cycle has passed since the last write, whatever
// the page: a file that stops changing means the program is not running.
void write_metrics_when_due(run::session& m);

}  // namespace tarvok::shell
