// The metrics file from the session: written after every poll cycle, when a
// device goes silent and when the program's activity changes, with row 25
// saying so while writes fail; and once more at a clean exit.
#pragma once

#include "metrics/program_activity.h"

namespace tarvok::run {
struct session;
}

namespace tarvok::shell {

// The port as the port watch last found it; polling as the main loop decides
// it today: on a device page, while no field is being programmed.
metrics::program_activity activity_of(const run::session& m);

void write_metrics(run::session& m);
// Only when the port or polling changed since the last file.
void write_metrics_if_activity_changed(run::session& m);
// The file that says the program has stopped; a failed write is said on the
// error stream, as the screen is gone by then.
void write_stopped_metrics(run::session& m);

}  // namespace tarvok::shell
