#include "shell/command_line.h"

namespace tarvok::shell {
namespace {

command_line failed(std::string message) {
  command_line result;
  result.what = command_line::action::error;
  result.error = "tarvok: " + message + " (see tarvok --help)";
  return result;
}

}  // namespace

command_line parse_command_line(const std::vector<std::string>& arguments) {
  command_line result;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help") {
      result.what = command_line::action::help;
      return result;
    }
    if (argument == "--version") {
      result.what = command_line::action::version;
      return result;
    }
    if (argument == "--demo") {
      result.what = command_line::action::demo;
    } else if (argument == "--port") {
      if (i + 1 == arguments.size() || arguments[i + 1].empty()) return failed("--port needs a device path");
      result.port = arguments[++i];
    } else {
      return failed("unknown argument '" + argument + "'");
    }
  }
  if (result.what == command_line::action::demo && result.port) return failed("--demo runs its own port; drop --port");
  return result;
}

std::string usage_text() {
  return "Usage: tarvok [--port PATH] | --demo | --help | --version\n"
         "\n"
         "Monitor and control terminal for a CPX-880 redundancy switch unit with two\n"
         "MVX-7700 transceivers, or a single MVX-7700, on one serial line.\n"
         "The configuration, the fault history and the key macros live in tarvok.ini,\n"
         "tarvok.flt and tarvok.key in the current folder.\n"
         "\n"
         "  --port PATH  use PATH (a tty or pseudo-terminal) as the configured COM port\n"
         "               (otherwise COM1 to COM4 are /dev/ttyS0 to /dev/ttyS3)\n"
         "  --demo       run on a simulated installation, in a demo folder of its own\n"
         "  --help       this text\n"
         "  --version    the program's version\n";
}

}  // namespace tarvok::shell
