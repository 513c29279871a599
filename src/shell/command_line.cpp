#include "shell/command_line.h"

#include "platform/port_address.h"

namespace tarvok::shell {
namespace {

command_line failed(std::string message) {
  command_line result;
  result.what = command_line::action::error;
  result.error = "tarvok: " + message + " (see tarvok --help)";
  return result;
}

// The value after an option, when there is a non-empty one; `i` moves onto it.
std::optional<std::string> value_after(const std::vector<std::string>& arguments, std::size_t& i) {
  if (i + 1 == arguments.size() || arguments[i + 1].empty()) return std::nullopt;
  return arguments[++i];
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
      if (!(result.port = value_after(arguments, i))) return failed("--port needs a device path");
      std::string bad_address;
      if (!platform::parse_port_address(*result.port, bad_address)) return failed("--port " + bad_address);
    } else if (argument == "--trace") {
      if (!(result.trace = value_after(arguments, i))) return failed("--trace needs a file name");
    } else if (argument == "--metrics") {
      if (!(result.metrics_file = value_after(arguments, i))) return failed("--metrics needs a file name");
    } else if (argument == "--metrics-label") {
      if (!(result.metrics_label = value_after(arguments, i))) return failed("--metrics-label needs a name");
    } else {
      return failed("unknown argument '" + argument + "'");
    }
  }
  if (result.what == command_line::action::demo && result.port) return failed("--demo runs its own port; drop --port");
  if (result.metrics_label && !result.metrics_file) return failed("--metrics-label names what --metrics writes; add --metrics FILE");
  return result;
}

std::string usage_text() {
  return "Usage: tarvok [--port PATH | --demo] [--trace FILE] [--metrics FILE [--metrics-label NAME]]\n"
         "       tarvok --help | --version\n"
         "\n"
         "Monitor and control terminal for a CPX-880 redundancy switch unit with two\n"
         "MVX-7700 transceivers, or a single MVX-7700, on one serial line.\n"
         "The configuration, the fault history and the key macros live in tarvok.ini,\n"
         "tarvok.flt and tarvok.key in the current folder.\n"
         "\n"
         "  --port PATH  use PATH (a tty or pseudo-terminal) as the configured COM port\n"
         "               (otherwise COM1 to COM4 are /dev/ttyS0 to /dev/ttyS3);\n"
         "               rfc2217://HOST:PORT or tcp:HOST:PORT for a port on a terminal server\n"
         "  --trace FILE append every frame sent and every answer received to FILE\n"
         "  --demo       run on a simulated installation, in a demo folder of its own\n"
         "  --metrics FILE\n"
         "               after every poll cycle, replace FILE with the installation's\n"
         "               state in the Prometheus text format, for node_exporter's\n"
         "               textfile collector\n"
         "  --metrics-label NAME\n"
         "               the installation label in FILE (otherwise the host name)\n"
         "  --help       this text\n"
         "  --version    the program's version\n";
}

}  // namespace tarvok::shell
