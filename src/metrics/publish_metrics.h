// Writes the metrics file after a poll cycle, when a device goes silent, when
// the program's activity changes, and once more at a clean exit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "metrics/metrics_publisher.h"
#include "metrics/program_activity.h"
#include "platform/files/atomic_file.h"
#include "view/installation_view.h"

namespace tarvok::metrics {

// What the file tells of the installation: the view of now, and the program's
// activity it shows.
struct installation_now {
  const view::installation_view& view;
  program_activity activity;
};

// Replaces the metrics file with the state of now, when --metrics named one.
// A failed write never stops the program: the next call tries again. Returns
// nothing when no file is kept, otherwise what the message line is to say:
// why the write failed, or nothing (empty) once a write works again.
std::optional<std::string> publish_metrics(metrics_publisher& publisher, const installation_now& now,
                                           const platform::file_replacer& replace);

// True once a file has been written (or tried) and the program's activity
// has changed since: the file is to say so now rather than at the cycle's end.
bool activity_changed(const metrics_publisher& publisher, const program_activity& now);

// At a clean exit: the file says the program has stopped and nothing of the
// installation. Returns as publish_metrics does.
std::optional<std::string> publish_stopped(const metrics_publisher& publisher, const platform::file_replacer& replace);

}  // namespace tarvok::metrics
