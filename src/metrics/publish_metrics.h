// Writes the metrics file after a poll cycle and when a device goes silent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "link/exchange_counters.h"
#include "metrics/metrics_publisher.h"
#include "platform/files/atomic_file.h"
#include "state/device_state.h"

namespace tarvok::metrics {

// What the file tells of the installation.
struct installation_now {
  const state::device_state& devices;
  bool redundant;
  const link::exchange_counters& exchanges;
  std::uint64_t faults_logged;
};

// Replaces the metrics file with the state of now, when --metrics named one.
// A failed write never stops the program: the next call tries again. Returns
// nothing when no file is kept, otherwise what the message line is to say:
// why the write failed, or nothing (empty) once a write works again.
std::optional<std::string> publish_metrics(const metrics_publisher& publisher, const installation_now& now,
                                           const platform::file_replacer& replace);

}  // namespace tarvok::metrics
