// Where the installation's state goes for the monitoring system (--metrics).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tarvok::metrics {

struct metrics_settings {
  std::filesystem::path file;
  std::string installation;  // the `installation` label
};

struct metrics_publisher {
  std::optional<metrics_settings> settings;  // none: no metrics file
};

}  // namespace tarvok::metrics
