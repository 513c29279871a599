// Where the installation's state goes for the monitoring system (--metrics),
// and how the last attempt to write it went.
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
  std::optional<std::string> failure;        // the message of the last write, when it failed
};

}  // namespace tarvok::metrics
