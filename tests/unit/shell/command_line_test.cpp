#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_line.h"

namespace tarvok::shell {
namespace {

using action = command_line::action;

struct command_line_case {
  std::vector<std::string> arguments;
  action what;
  const char* port;  // nullptr: none
  const char* metrics_file = nullptr;
  const char* metrics_label = nullptr;
};

TEST(ShellCommandLine, OptionsOfThePlatformLayer) {
  const std::vector<command_line_case> cases{
      {{}, action::run, nullptr},
      {{"--port", "/dev/pts/7"}, action::run, "/dev/pts/7"},
      {{"--demo"}, action::demo, nullptr},
      {{"--help"}, action::help, nullptr},
      {{"--version"}, action::version, nullptr},
      {{"--port", "/dev/ttyUSB0", "--help"}, action::help, "/dev/ttyUSB0"},
      {{"--port"}, action::error, nullptr},
      {{"--port", ""}, action::error, nullptr},
      {{"--demo", "--port", "/dev/pts/1"}, action::error, nullptr},
      {{"-h"}, action::error, nullptr},
      {{"--metrics", "/var/lib/tarvok.prom"}, action::run, nullptr, "/var/lib/tarvok.prom"},
      {{"--metrics", "t.prom", "--metrics-label", "gs-1", "--port", "/dev/ttyUSB0"}, action::run, "/dev/ttyUSB0",
       "t.prom", "gs-1"},
      {{"--demo", "--metrics", "t.prom"}, action::demo, nullptr, "t.prom"},
      {{"--metrics"}, action::error, nullptr},
      {{"--metrics", ""}, action::error, nullptr},
      {{"--metrics", "t.prom", "--metrics-label"}, action::error, nullptr},
      {{"--metrics-label", "gs-1"}, action::error, nullptr},
      {{"tarvok.ini"}, action::error, nullptr},
  };
  for (const command_line_case& c : cases) {
    std::string joined;
    for (const std::string& a : c.arguments) joined += a + " ";
    SCOPED_TRACE(joined);
    const command_line result = parse_command_line(c.arguments);
    EXPECT_EQ(result.what, c.what);
    if (c.what == action::error) {
      EXPECT_NE(result.error.find("--help"), std::string::npos);
      EXPECT_EQ(result.error.find('\n'), std::string::npos);
      continue;
    }
    const auto expected = [](const char* text) { return text ? std::optional<std::string>(text) : std::nullopt; };
    EXPECT_EQ(result.port, expected(c.port));
    EXPECT_EQ(result.metrics_file, expected(c.metrics_file));
    EXPECT_EQ(result.metrics_label, expected(c.metrics_label));
  }
}

}  // namespace
}  // namespace tarvok::shell
