// A history file that holds what no writer of it writes is moved aside whole,
// to "tarvok.flt.damaged-YYYYMMDD-HHMMSS" beside it ("-2", "-3", ... after
// that name when it is taken), so that a new history can begin and nothing
// of it, nor of an earlier one kept aside, is lost.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/time/clock.h"

namespace tarvok::faultlog {

struct kept_aside {
  std::optional<std::filesystem::path> path;  // where it went; nothing when it stayed
  int error = 0;                              // errno when it could not be moved
};

kept_aside keep_damaged_aside(const std::filesystem::path& file, const platform::Clock& clock);

}  // namespace tarvok::faultlog
