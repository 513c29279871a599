// The installation's state in the Prometheus text exposition format: what a
// scrape is served, and what node_exporter's textfile collector reads.
#pragma once

#include <string>
#include <string_view>

#include "view/installation_view.h"

namespace tarvok::metrics {

// What every exposition names: the installation and the program that writes it.
struct file_identity {
  std::string_view installation;  // the fixed `installation` label
  std::string_view version;       // tarvok's own, for `tarvok_build_info`
};

// Every family with HELP and TYPE lines, each sample labelled with the
// installation and (where it belongs to one) the device: "switch", "unit_a",
// "unit_b". Quantities are in base units (hertz, volts, degrees Celsius,
// seconds; attenuation in decibels); every enumeration is a state set, one
// series per `state` with 1 for the one in force. Values that are not known or
// not available are left out; so are all of a device's values while it does
// not answer, which leaves its `tarvok_device_up` 0 and its last answer time.
std::string exposition_text(const view::installation_view& view, const file_identity& identity);

// The file a clean exit leaves: `tarvok_up` 0 and the build, nothing of the
// installation, which is no longer watched.
std::string stopped_exposition_text(const file_identity& identity);

}  // namespace tarvok::metrics
