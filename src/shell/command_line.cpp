/*
 * Parses the arguments in one pass over a table of options, then checks the combinations that no
 * single option can judge. Errors are not printed here: they come back as a command_line whose
 * action is error. The usage text is built from the same table, so each option brings its own
 * help. files_written and own_terminal_refusal are separate checks on the parsed result, which the
 * parser does not call itself.
 */
#include "shell/command_line.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <string_view>

#include "platform/serial/port_address.h"

namespace tarvok::shell {
namespace {

using action = command_line::action;

// One row per option: a new option is one more row (and its field in command_line).
struct option_row {
  std::string_view name;        // "--port"
  std::string_view short_name;  // "-h", or empty
  // Also decides the syntax: with an empty value_name, "--name=VALUE" is refused.
  std::string_view value_name;  // "PATH" for an option that takes a value, else empty
  std::string_view value_text;  // what that value is, for the message when it is missing
  std::string_view help;        // one line of usage_text; "\n" continues it
  // Stores the value; gives what is wrong with it, or an empty text.
  std::string (*apply)(command_line& result, const std::string& value);
  // The value may be left out: "--name=VALUE", or a next argument that is no option.
  bool value_optional = false;
  // The joining applies to separate arguments; in the "--name=" form both words must sit in that
  // one argument, as in "--new-token=panel viewer".
  bool two_values = false;  // "--name ONE TWO": both go to apply, a blank between them
};

// The address is parsed only to check it; the port keeps the text as typed.
std::string set_port(command_line& r, const std::string& v) {
  std::string bad_address;
  if (!platform::parse_port_address(v, bad_address)) return "--port " + bad_address;
  r.port = v;
  return {};
}

std::string set_http(command_line& r, const std::string& v) {
  std::string bad_address;
  r.http = platform::parse_listen_address(v, bad_address);
  return r.http ? std::string() : "--http " + bad_address;
}

std::string set_new_token(command_line& r, const std::string& v) {
  // Splits at the first blank: "panel viewer" gives the name "panel" and the role "viewer".
  // Without a blank the whole text is the name and the role stays empty, which the test below
  // refuses. "wall panel viewer" is refused too, since its role would be "panel viewer".
  const std::size_t blank = v.find(' ');
  r.what = action::new_token;
  r.token_name = v.substr(0, blank);
  r.token_role = blank == std::string::npos ? std::string() : v.substr(blank + 1);
  if (r.token_role != "viewer" && r.token_role != "operator") return "--new-token NAME ROLE: ROLE is viewer or operator";
  return {};
}

// The rows appear in the usage text in this order. The count must match them: a spare row would
// have an empty name and a null apply, and an empty argument would find it and call through that
// null pointer.
constexpr std::array<option_row, 14> options{{
    {"--port", "", "PATH", "a device path",
     "use PATH (a tty or pseudo-terminal) as the configured COM port\n"
     "(otherwise COM1 to COM4 are /dev/ttyS0 to /dev/ttyS3);\n"
     "rfc2217://HOST:PORT or tcp:HOST:PORT for a port on a terminal server",
     set_port},
    {"--trace", "", "FILE", "a file name", "append every frame sent and every answer received to FILE;\nSIGHUP opens it again (after logrotate)",
     [](command_line& r, const std::string& v) { r.trace = v; return std::string(); }},
    {"--demo", "", "", "", "run on a simulated installation, in a demo folder of its own",
     [](command_line& r, const std::string&) { r.what = action::demo; return std::string(); }},
    {"--metrics", "", "FILE", "a file name",
     "after every poll cycle, replace FILE with the installation's\n"
     "state in the Prometheus text format, for node_exporter's\n"
     "textfile collector",
     [](command_line& r, const std::string& v) { r.metrics_file = v; return std::string(); }},
    {"--metrics-label", "", "NAME", "a name",
     "the installation label in FILE and on /metrics (otherwise the host name)",
     [](command_line& r, const std::string& v) { r.metrics_label = v; return std::string(); }},
    {"--http", "", "[ADDR:]PORT", "a port, or an address and port",
     "serve the status page, the fault history, an API, an event stream\n"
     "and /metrics over HTTP on PORT of ADDR (127.0.0.1 unless given;\n"
     "[::1] for IPv6, 0.0.0.0 for every address); commands with an\n"
     "operator's token of tarvok.tokens (see --new-token)",
     set_http},
    {"--http-tokens-for-reading", "", "", "",
     "reading over HTTP needs a token of tarvok.tokens too (a viewer's\n"
     "will do); commands always need an operator's",
     [](command_line& r, const std::string&) { r.http_tokens_for_reading = true; return std::string(); }},
    {"--read-only", "", "", "",
     "a wall display: poll and show, but program no value, send no\n"
     "terminal line, macro or line change, keep the fault history\n"
     "and save no key macros",
     [](command_line& r, const std::string&) { r.read_only = true; return std::string(); }},
    {"--headless", "", "", "",
     "no terminal: poll without end, record faults, write --metrics;\n"
     "each fault and each device or port lost and back to standard error;\n"
     "the configuration from tarvok.ini; SIGTERM ends it",
     [](command_line& r, const std::string&) { r.headless = true; return std::string(); }},
    {"--snmp", "", "[SOCKET]", "",
     "serve the installation to the host's snmpd as an AgentX subagent\n"
     "(TARVOK-MIB), through SOCKET or snmpd's default /var/agentx/master",
     [](command_line& r, const std::string& v) { r.snmp = v; return std::string(); }, true},
    {"--new-token", "", "NAME ROLE", "a name and a role (viewer or operator)",
     "make a token for the HTTP face: print it once, add its name, role\n"
     "and hash to tarvok.tokens (only its owner may read it)",
     set_new_token, false, true},
    {"--verify-audit", "", "[FILE]", "",
     "check the chain of tarvok.audit (or FILE) and name the first line\n"
     "that no longer holds",
     [](command_line& r, const std::string& v) {
       r.what = action::verify_audit;
       // Without a FILE the default name set in command_line stays.
       if (!v.empty()) r.audit_file = v;
       return std::string();
     },
     true},
    {"--help", "-h", "", "", "this text", [](command_line& r, const std::string&) { r.what = action::help; return std::string(); }},
    {"--version", "", "", "", "the program's version", [](command_line& r, const std::string&) { r.what = action::version; return std::string(); }},
}};

// Starts from a fresh result, so no option parsed before the error reaches the caller.
command_line failed(const std::string& message) {
  command_line result;
  result.what = action::error;
  result.error = "tarvok: " + message + " (see tarvok --help)";
  return result;
}

const option_row* find_option(std::string_view name) {
  for (const option_row& row : options) {
    // The test for an empty short name keeps an empty argument from matching the first row that
    // has none.
    if (name == row.name || (!row.short_name.empty() && name == row.short_name)) return &row;
  }
  return nullptr;
}

bool ends_parsing(action what) { return what == action::help || what == action::version; }

// What a file-keeping action stands beside: nothing that runs the terminal.
bool runs_alone(const command_line& r) {
  // The metrics label and the tokens-for-reading flag need no mention: with neither --metrics nor
  // --http present, the later checks in parse_command_line refuse them.
  return !r.port && !r.trace && !r.metrics_file && !r.read_only && !r.headless && !r.snmp && !r.http;
}

}  // namespace

// Stops at the first argument that is wrong. When an option is repeated, its last value stands.
command_line parse_command_line(const std::vector<std::string>& arguments) {
  command_line result;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Only arguments with two dashes are split, and at the first "=": "--trace=a=b" gives the name
    // "--trace" and the value "a=b", while "-h=1" stays whole and is unknown.
    const std::size_t equals = argument.starts_with("--") ? argument.find('=') : std::string::npos;
    const std::string name = argument.substr(0, equals);
    const option_row* row = find_option(name);
    if (row == nullptr) return failed("unknown argument '" + argument + "'");
    std::string value;
    if (row->value_name.empty()) {
      if (equals != std::string::npos) return failed(name + " takes no value");
    } else if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size() && (!row->value_optional || !arguments[i + 1].starts_with("-"))) {
      // A required value is taken even when it starts with a dash, so "--trace --demo" traces into
      // a file called "--demo". An optional one is not: in "--snmp --headless" the socket stays
      // empty and --headless is read as the next option.
      value = arguments[++i];
    }
    // For "--new-token panel viewer" the value is "panel" by now and becomes "panel viewer". If
    // the role is missing, the value stays "panel" and apply refuses it.
    if (row->two_values && equals == std::string::npos && i + 1 < arguments.size()) value += " " + arguments[++i];
    // "--trace=" counts as missing its value. An optional value may be empty: --snmp then holds an
    // empty text, which still differs from the option not being given.
    if (!row->value_name.empty() && !row->value_optional && value.empty()) {
      return failed(name + " needs " + std::string(row->value_text));
    }
    if (const std::string wrong = row->apply(result, value); !wrong.empty()) return failed(wrong);
    // Help and version win over whatever follows: later arguments are not looked at and the
    // combination checks are skipped. An error in an earlier argument has already been returned.
    if (ends_parsing(result.what)) return result;
  }
  if ((result.what == action::verify_audit || result.what == action::new_token) && !runs_alone(result)) {
    return failed("--verify-audit and --new-token run on their own");
  }
  if (result.what == action::demo && result.port) return failed("--demo runs its own port; drop --port");
  if (result.metrics_label && !result.metrics_file && !result.http) {
    return failed("--metrics-label names what --metrics and --http serve; add --metrics FILE or --http PORT");
  }
  if (result.http_tokens_for_reading && !result.http) {
    return failed("--http-tokens-for-reading is a setting of --http; add --http PORT");
  }
  if (result.headless && result.what == action::demo) return failed("--demo shows its installation on a terminal; drop --headless");
  return result;
}

// named_file holds the option as a string_view, so its text must outlive the list; string literals
// do.
std::vector<setup::named_file> files_written(const command_line& options) {
  std::vector<setup::named_file> files;
  if (options.trace) files.push_back({"--trace", *options.trace});
  if (options.metrics_file) files.push_back({"--metrics", *options.metrics_file});
  return files;
}

std::string usage_text() {
  std::string text =
      "Usage: tarvok [--port PATH | --demo] [--read-only | --headless] [--trace FILE]\n"
      "              [--metrics FILE] [--http [ADDR:]PORT [--http-tokens-for-reading]]\n"
      "              [--metrics-label NAME] [--snmp [SOCKET]]\n"
      "       tarvok --new-token NAME ROLE | --verify-audit [FILE] | --help | --version\n"
      "\n"
      "Monitor and control terminal for a CPX-880 redundancy switch unit with two\n"
      "MVX-7700 transceivers, or a single MVX-7700, on one serial line.\n"
      "The configuration, the fault history and the key macros live in tarvok.ini,\n"
      "tarvok.flt and tarvok.key in the current folder.\n"
      "\n";
  constexpr std::size_t help_column = 17;
  for (const option_row& row : options) {
    std::string left = "  ";
    left += row.short_name.empty() ? std::string(row.name) : std::string(row.short_name) + ", " + std::string(row.name);
    if (!row.value_name.empty()) left += " " + std::string(row.value_name);
    // An option too long for the column has its help on the lines below.
    if (left.size() + 2 > help_column) {
      text += left + "\n";
      left.assign(help_column, ' ');
    }
    left.resize(help_column, ' ');
    std::string_view help = row.help;
    for (std::size_t end = help.find('\n');; end = help.find('\n')) {
      text += left + std::string(help.substr(0, end)) + "\n";
      // This is the loop's only exit, and it must come before remove_prefix: npos + 1 wraps to 0,
      // so nothing would be removed and the last line would repeat forever.
      if (end == std::string_view::npos) break;
      help.remove_prefix(end + 1);
      left.assign(help_column, ' ');
    }
  }
  return text;
}

// Compares device numbers instead of names, so a symbolic link to the terminal is recognised as
// well.
std::optional<std::string> own_terminal_refusal(const std::string& port_path, const std::vector<int>& terminal_fds) {
  struct stat port {};
  if (::stat(port_path.c_str(), &port) != 0 || !S_ISCHR(port.st_mode)) return std::nullopt;
  // /dev/tty is whatever terminal the process is attached to.
  bool own = port.st_rdev == makedev(5, 0);
  for (int fd : terminal_fds) {
    struct stat terminal {};
    // isatty comes first because other character devices have device numbers too: with standard
    // input from /dev/null, a port of /dev/null would otherwise be taken for the terminal. A
    // closed descriptor simply does not match.
    own |= ::isatty(fd) == 1 && ::fstat(fd, &terminal) == 0 && terminal.st_rdev == port.st_rdev;
  }
  if (!own) return std::nullopt;
  return "tarvok: --port " + port_path +
         " is the terminal tarvok itself runs on; name the serial line's device instead "
         "(see tarvok --help)";
}

std::optional<std::string> own_terminal_refusal(const std::string& port_path) {
  // One match among the three is enough, so redirecting the output to a file does not hide a
  // terminal still used for input.
  return own_terminal_refusal(port_path, {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO});
}

}  // namespace tarvok::shell
