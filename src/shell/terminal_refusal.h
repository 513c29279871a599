// A terminal the pages cannot be shown on is refused before anything else
// happens: one line on the error stream says what is needed and how to get
// it, then the old program's mode figures follow on standard output.
#pragma once

#include <ostream>

#include "platform/terminal/display.h"

namespace tarvok::shell {

void refuse_terminal(std::ostream& out, std::ostream& err, const platform::video_config& config);

}  // namespace tarvok::shell
