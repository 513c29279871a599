// The options of the platform layer; the program itself reads no arguments.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarvok::shell {

struct command_line {
  enum class action { run, demo, help, version, error } what = action::run;
  std::optional<std::string> port;  // --port PATH: the device that serves as the configured COM port
  std::optional<std::string> metrics_file;   // --metrics FILE: the state for a monitoring system
  std::optional<std::string> metrics_label;  // --metrics-label NAME: its `installation` label
  std::optional<std::string> trace;  // --trace FILE: every frame and answer appended there
  std::string error;                // for action::error: one line naming --help
};

command_line parse_command_line(const std::vector<std::string>& arguments);
std::string usage_text();

}  // namespace tarvok::shell
