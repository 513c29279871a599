// The installation's state in the Prometheus text exposition format: what
// node_exporter's textfile collector reads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "link/exchange_counters.h"
#include "metrics/program_activity.h"
#include "state/device_state.h"

namespace tarvok::metrics {

// What every file names: the installation and the program that writes it.
struct file_identity {
  std::string_view installation;  // the fixed `installation` label
  std::string_view version;       // tarvok's own, for `tarvok_build_info`
};

struct metrics_input {
  const state::device_state& devices;
  bool redundant;  // the single configuration has unit A only
  file_identity identity;
  const link::exchange_counters& exchanges;
  std::uint64_t faults_logged;
  program_activity activity;
};

// Every family with HELP and TYPE lines, each sample labelled with the
// installation and (where it belongs to one) the device: "switch", "unit_a",
// "unit_b". Quantities are in base units (hertz, volts, degrees Celsius,
// seconds; attenuation in decibels); every enumeration is a state set, one
// series per `state` with 1 for the one in force. Values that are not known or
// not available are left out; so are all of a device's values while it does
// not answer, which leaves its `tarvok_device_up` 0 and its last answer time.
std::string exposition_text(const metrics_input& in);

// The file a clean exit leaves: `tarvok_up` 0 and the build, nothing of the
// installation, which is no longer watched.
std::string stopped_exposition_text(const file_identity& identity);

}  // namespace tarvok::metrics
