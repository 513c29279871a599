// The metrics file from the session: written after every poll cycle, when a
// device goes silent and when the program's activity changes, with row 25
// saying so while writes fail; and once more at a clean exit.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "metrics/program_activity.h"
#include "platform/time/time.h"

namespace tarvok::run {
struct session;
}

namespace tarvok::shell {

// The port as the port watch last found it; polling while a rotation runs (on a
// device page, or behind the fault log and key definitions) and no edit holds it.
metrics::program_activity activity_of(const run::session& m);

void write_metrics(run::session& m);
// The exposition of now, as the file would hold it, with `installation` as the
// label every sample carries: what a scrape over HTTP is served.
std::string exposition_now(const run::session& m, std::string_view installation);
// Writes it when a whole poll cycle has passed since the last write, whatever
// the page: a file that stops changing means the program is not running.
void write_metrics_when_due(run::session& m);
// When that next write is due; none without --metrics, or before the first write
// (which then comes at once).
std::optional<platform::Time> metrics_due(const run::session& m);
// Only when the port or polling changed since the last file.
void write_metrics_if_activity_changed(run::session& m);
// The file that says the program has stopped; a failed write is said on the
// error stream, as the screen is gone by then.
void write_stopped_metrics(run::session& m);

}  // namespace tarvok::shell
