// The installation's state in the Prometheus text exposition format: what
// node_exporter's textfile collector reads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "link/exchange_counters.h"
#include "state/device_state.h"

namespace tarvok::metrics {

struct metrics_input {
  const state::device_state& devices;
  bool redundant;                  // the single configuration has unit A only
  std::string_view installation;   // the fixed `installation` label
  const link::exchange_counters& exchanges;
  std::uint64_t faults_logged;
};

// Every family with HELP and TYPE lines, each sample labelled with the
// installation and (where it belongs to one) the device: "switch", "unit_a",
// "unit_b". Values that are not known or not available are left out; so are
// all of a device's values while it does not answer, which leaves its
// `tarvok_device_up` 0 and its last answer time.
std::string exposition_text(const metrics_input& in);

}  // namespace tarvok::metrics
