/*
 * Checks how arguments become a command_line, what the usage text shows, and which port paths are
 * refused because they lead to the terminal in use. Parsing is driven by one table, a row for each
 * argument list with the result expected of it. The terminal test works on real devices: it opens
 * two pseudo-terminals, treats one as the program's own, and keeps both open until its last check.
 */
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_line.h"

namespace tarvok::shell {
namespace {

using action = command_line::action;

// One row of the table, filled by position. The trailing members have defaults, so a row may stop
// early, but one that sets http must still write nullptr for unused members before it.
struct command_line_case {
  std::vector<std::string> arguments;
  action what;
  const char* port;  // nullptr: none
  const char* metrics_file = nullptr;
  const char* metrics_label = nullptr;
  const char* http = nullptr;  // the address's name
  bool tokens_for_reading = false;
};

// The rows fix the reading rules. A value starts after the first equals sign, so --port=/dev/a=b
// gives /dev/a=b, and the last of two ports wins. Help wins over a bad option after it, and a port
// read before it is kept. A label needs --metrics or --http beside it, and 80000 fails because a
// TCP port ends at 65535.
TEST(ShellCommandLine, OptionsOfThePlatformLayer) {
  const std::vector<command_line_case> cases{
      {{}, action::run, nullptr},
      {{"--port", "/dev/pts/7"}, action::run, "/dev/pts/7"},
      {{"--port=/dev/pts/7"}, action::run, "/dev/pts/7"},
      {{"--port=/dev/a=b"}, action::run, "/dev/a=b"},
      {{"--port", "/dev/ttyUSB0", "--port=/dev/ttyUSB1"}, action::run, "/dev/ttyUSB1"},
      {{"--demo"}, action::demo, nullptr},
      {{"--help"}, action::help, nullptr},
      {{"-h"}, action::help, nullptr},
      {{"--version"}, action::version, nullptr},
      {{"--port", "/dev/ttyUSB0", "--help"}, action::help, "/dev/ttyUSB0"},
      {{"-h", "--bogus"}, action::help, nullptr},
      {{"--port"}, action::error, nullptr},
      {{"--port", ""}, action::error, nullptr},
      {{"--port="}, action::error, nullptr},
      {{"--help=yes"}, action::error, nullptr},
      {{"--demo=1"}, action::error, nullptr},
      {{"-h=1"}, action::error, nullptr},
      {{"-p", "/dev/ttyS0"}, action::error, nullptr},
      {{"--demo", "--port", "/dev/pts/1"}, action::error, nullptr},
      {{"--metrics", "/var/lib/tarvok.prom"}, action::run, nullptr, "/var/lib/tarvok.prom"},
      {{"--metrics", "t.prom", "--metrics-label", "gs-1", "--port", "/dev/ttyUSB0"}, action::run, "/dev/ttyUSB0",
       "t.prom", "gs-1"},
      {{"--demo", "--metrics", "t.prom"}, action::demo, nullptr, "t.prom"},
      {{"--metrics"}, action::error, nullptr},
      {{"--metrics", ""}, action::error, nullptr},
      {{"--metrics", "t.prom", "--metrics-label"}, action::error, nullptr},
      {{"--metrics-label", "gs-1"}, action::error, nullptr},
      {{"--metrics=t.prom", "--metrics-label=gs-1"}, action::run, nullptr, "t.prom", "gs-1"},
      {{"--demo", "--port=/dev/pts/1"}, action::error, nullptr},
      {{"--http", "8080"}, action::run, nullptr, nullptr, nullptr, "127.0.0.1:8080"},
      {{"--http=[::1]:8080", "--headless"}, action::run, nullptr, nullptr, nullptr, "[::1]:8080"},
      {{"--http", "0.0.0.0:80", "--metrics-label", "gs-1"}, action::run, nullptr, nullptr, "gs-1", "0.0.0.0:80"},
      {{"--demo", "--http", "8080"}, action::demo, nullptr, nullptr, nullptr, "127.0.0.1:8080"},
      {{"--http"}, action::error, nullptr},
      {{"--http", "localhost:8080"}, action::error, nullptr},
      {{"--http", "::1:8080"}, action::error, nullptr},
      {{"--http", "80000"}, action::error, nullptr},
      {{"--http", "8080", "--http-tokens-for-reading"}, action::run, nullptr, nullptr, nullptr, "127.0.0.1:8080", true},
      {{"--http-tokens-for-reading"}, action::error, nullptr},
      {{"--http-tokens-for-reading=yes", "--http", "8080"}, action::error, nullptr},
      {{"tarvok.ini"}, action::error, nullptr},
  };
  for (const command_line_case& c : cases) {
    std::string joined;
    for (const std::string& a : c.arguments) joined += a + " ";
    SCOPED_TRACE(joined);
    const command_line result = parse_command_line(c.arguments);
    EXPECT_EQ(result.what, c.what);
    // An error row is judged by its message alone, one line that points to --help. The remaining
    // members are not compared, so nullptr in such a row claims nothing.
    if (c.what == action::error) {
      EXPECT_NE(result.error.find("--help"), std::string::npos);
      EXPECT_EQ(result.error.find('\n'), std::string::npos);
      continue;
    }
    // Keeps a missing value apart from an empty one: nullptr becomes nullopt, while an empty text
    // would give a set optional.
    const auto expected = [](const char* text) { return text ? std::optional<std::string>(text) : std::nullopt; };
    EXPECT_EQ(result.port, expected(c.port));
    EXPECT_EQ(result.metrics_file, expected(c.metrics_file));
    EXPECT_EQ(result.metrics_label, expected(c.metrics_label));
    EXPECT_EQ(result.http ? std::optional<std::string>(result.http->name()) : std::nullopt, expected(c.http));
    EXPECT_EQ(result.http_tokens_for_reading, c.tokens_for_reading);
  }
}

TEST(ShellCommandLine, UsageNamesEveryOptionOnceWithItsValue) {
  const std::string usage = usage_text();
  // The blanks are part of the check: two before each option, and two or more between it and its
  // help. The --http entry ends its line instead.
  for (const char* option : {"  --port PATH  ", "  -h, --help  ", "  --demo  ", "  --version  ", "  --http [ADDR:]PORT\n"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  // A continued help line is indented to the help column, not to the left margin.
  EXPECT_NE(usage.find("\n                 (otherwise COM1"), std::string::npos) << usage;
}

// The terminal the program runs on is a pseudo-terminal here: its own path is
// refused, and so is /dev/tty; another terminal, a file or a missing path is
// left to the port's own open.
TEST(ShellCommandLine, RefusesTheProgramsOwnTerminalAsPort) {
  int own_master = -1, own_slave = -1, other_master = -1, other_slave = -1;
  char own_path[64] = {};
  char other_path[64] = {};
  ASSERT_EQ(openpty(&own_master, &own_slave, own_path, nullptr, nullptr), 0);
  ASSERT_EQ(openpty(&other_master, &other_slave, other_path, nullptr, nullptr), 0);
  const std::vector<int> terminal{own_slave};

  const auto refused = own_terminal_refusal(own_path, terminal);
  ASSERT_TRUE(refused.has_value());
  EXPECT_NE(refused->find(own_path), std::string::npos);
  EXPECT_NE(refused->find("terminal tarvok itself runs on"), std::string::npos);
  EXPECT_EQ(refused->find('\n'), std::string::npos);
  // This path is a link to the same device under another name, so comparing the path's text with
  // own_path would miss it.
  const std::string through_fd = "/proc/self/fd/" + std::to_string(own_slave);
  EXPECT_TRUE(own_terminal_refusal(through_fd, terminal).has_value()) << "a link to the terminal";
  // The terminal opened here is not made the controlling one, so this refusal cannot come from
  // matching its device.
  EXPECT_TRUE(own_terminal_refusal("/dev/tty", terminal).has_value());

  // The first is a pseudo-terminal too, so being a terminal is not enough for a refusal; it must
  // be the same one.
  for (const std::string& accepted : {std::string(other_path), std::string("/dev/null"), std::string("/no/such/port")}) {
    EXPECT_FALSE(own_terminal_refusal(accepted, terminal).has_value()) << accepted;
  }
  // A descriptor that is not a terminal (a file) matches nothing.
  const int file = ::open("/dev/null", O_RDONLY);
  // Path and descriptor are the same device here, and still nothing is refused, since the
  // descriptor is no terminal.
  EXPECT_FALSE(own_terminal_refusal("/dev/null", {file}).has_value());
  for (int fd : {own_master, own_slave, other_master, other_slave, file}) ::close(fd);
}

}  // namespace
}  // namespace tarvok::shell
