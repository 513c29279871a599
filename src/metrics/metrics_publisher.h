// Where the installation's state goes for the monitoring system (--metrics).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "metrics/program_activity.h"

namespace tarvok::metrics {

struct metrics_settings {
  std::filesystem::path file;
  std::string installation;  // the `installation` label
};

struct metrics_publisher {
  std::optional<metrics_settings> settings;  // none: no metrics file
  // What the last file (written or tried) said the program was doing; none before the first.
  std::optional<program_activity> published_activity;
};

}  // namespace tarvok::metrics
