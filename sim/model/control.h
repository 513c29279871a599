#pragma once

#include <string>
#include <string_view>

#include "model/line.h"

namespace sim {

class Installation;

// One control command line (without the script's "at <seconds>"); returns the reply text.
std::string run_control(Installation& installation, std::string_view line, Time now);
std::string control_help();

}  // namespace sim
