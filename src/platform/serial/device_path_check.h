// A serial device named on the command line, looked at before the program
// starts: a mistyped path is reported at once, not after the start-up
// question or the whole dialog. The device is not opened here: opening a
// real port raises its modem lines.
#pragma once

#include <optional>
#include <string>

namespace tarvok::platform {

// Why `path` cannot serve as the serial port, in the system's words ("No such
// file or directory", "Is a directory", "Permission denied" with the group
// that may use it); nothing when it may be opened.
std::optional<std::string> device_path_problem(const std::string& path);

}  // namespace tarvok::platform
