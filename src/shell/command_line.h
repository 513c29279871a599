// The options of the platform layer; the program itself reads no arguments.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/net/listen_address.h"
#include "setup/kept_file_check.h"

namespace tarvok::shell {

struct command_line {
  enum class action { run, demo, help, version, verify_audit, new_token, error } what = action::run;
  std::optional<std::string> port;  // --port PATH: the device that serves as the configured COM port
  std::optional<std::string> metrics_file;   // --metrics FILE: the state for a monitoring system
  std::optional<std::string> metrics_label;  // --metrics-label NAME: its `installation` label
  std::optional<std::string> trace;  // --trace FILE: every frame and answer appended there
  std::optional<platform::listen_address> http;  // --http [ADDR:]PORT: the web page, the API, /metrics
  bool http_tokens_for_reading = false;           // --http-tokens-for-reading: reading needs a viewer's token
  bool read_only = false;            // --read-only: a wall display that sends nothing but the polls
  bool headless = false;             // --headless: no terminal; the rotation, the history, the metrics
  std::optional<std::string> snmp;   // --snmp [SOCKET]: an AgentX subagent; empty: net-snmp's master socket
  std::string audit_file = "tarvok.audit";  // --verify-audit [FILE]
  std::string token_name;            // --new-token NAME ROLE
  std::string token_role;
  std::string error;                // for action::error: one line naming --help
};

// GNU conventions: "--name VALUE" and "--name=VALUE" alike; -h for --help.
command_line parse_command_line(const std::vector<std::string>& arguments);
// Every file the options name that the program writes (--trace, --metrics).
std::vector<setup::named_file> files_written(const command_line& options);
std::string usage_text();

// A port that is the terminal tarvok itself runs on (its standard input,
// output or error, or /dev/tty) would print frames onto its own screen.
// Gives the message that refuses it, or nothing for any other path.
std::optional<std::string> own_terminal_refusal(const std::string& port_path);
// The same against the given descriptors (a test's pseudo-terminal).
std::optional<std::string> own_terminal_refusal(const std::string& port_path, const std::vector<int>& terminal_fds);

}  // namespace tarvok::shell
