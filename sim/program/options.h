#pragma once

#include <string>
#include <variant>

#include "model/installation.h"

namespace simprog {

struct ProgramOptions {
  sim::InstallationOptions installation;
  bool use_pty = false;
  std::string device_path;  // a real serial port instead of a pty
  std::string script_path;
  bool trace = false;
};

struct ShowText {
  std::string text;  // --help or --version
};

struct SendToDemo {
  std::string command;  // --demo-command
};

struct BadArguments {
  std::string message;
};

using ParseResult = std::variant<ProgramOptions, ShowText, SendToDemo, BadArguments>;

ParseResult parse_options(int argc, char** argv);

}  // namespace simprog
