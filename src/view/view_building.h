// The view made from the layers' state: every device's fields and fault items
// with what their texts mean, the switch's paths, and what the top knows of
// the port and of polling.
#pragma once

#include <cstdint>
#include <string_view>

#include "link/exchange_counters.h"
#include "setup/user_setup.h"
#include "state/device_state.h"
#include "view/events.h"
#include "view/installation_view.h"

namespace tarvok::view {

struct view_parts {
  const state::device_state& devices;
  const setup::configuration& config;
  const link::exchange_counters& counters;
  std::uint64_t faults_logged;
  port_view port;
  polling_view polling;
  std::string_view version;
  std::int64_t started_unix_ms;
};

installation_view build_view(const view_parts& parts);
// Brings `v` to the state of now in place; each difference it finds goes into
// `log` as an event dated `unix_ms` (none: only counted). Returns how many.
// Only what changed is read again, so an unchanged installation costs one
// comparison a field. `v.sequence` is not touched.
std::size_t update_view(installation_view& v, const view_parts& parts, std::int64_t unix_ms, event_log* log);

// What a field's text means: a placeholder not yet read, "N/A", a fault
// item's state, or an ordinary value.
meaning meaning_of(std::string_view text, bool fault_item);
// The text as a number in the field's unit (hertz for a frequency in MHz).
std::optional<double> number_of(std::string_view text, state::quantity measure);

}  // namespace tarvok::view
