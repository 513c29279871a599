#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/line.h"

namespace sim {

struct ScriptLine {
  Time at;  // since the simulator started
  std::string command;
  int line_number;
};

struct Script {
  std::vector<ScriptLine> lines;  // in time order; equal times keep the file's order
  std::string error;              // empty when every line was understood
};

// "at <seconds> <command>" lines, '#' comments and blank lines.
Script parse_script(std::string_view text);

}  // namespace sim
