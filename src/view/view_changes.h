// The events between two views of the installation: what a face that showed
// the first must be told to show the second.
#pragma once

#include <cstdint>

#include "view/events.h"
#include "view/installation_view.h"

namespace tarvok::view {

// Appends to `log` an event for every change from `before` to `after`, dated
// `unix_ms`, and returns how many. `after.sequence` is not touched.
std::size_t record_changes(const installation_view& before, const installation_view& after, std::int64_t unix_ms,
                           event_log& log);

}  // namespace tarvok::view
