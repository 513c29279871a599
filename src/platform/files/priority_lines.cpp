/*
 * Forms the prefix from the enum's own number, so priority::warning gives "<4>", and puts it once
 * before each text written.
 */
#include "platform/files/priority_lines.h"

namespace tarvok::platform {

std::string priority_prefix(priority level) { return "<" + std::to_string(static_cast<int>(level)) + ">"; }

void write_line(std::ostream& err, priority level, std::string_view text) {
  err << priority_prefix(level) << "tarvok: " << text << '\n' << std::flush;
}

}  // namespace tarvok::platform
