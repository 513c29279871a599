/*
 * Checks how the command line parser sorts an argument list into a run, a demo or an error, and
 * what it keeps of the port and trace values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_line.h"

namespace tarvok::shell {
namespace {

TEST(ShellCommandLine, TraceFileAndTerminalServerPorts) {
  const command_line both = parse_command_line({"--port", "rfc2217://127.0.0.1:2000", "--trace", "line.log"});
  EXPECT_EQ(both.what, command_line::action::run);
  EXPECT_EQ(both.port, std::string("rfc2217://127.0.0.1:2000"));
  EXPECT_EQ(both.trace, std::string("line.log"));

  EXPECT_EQ(parse_command_line({"--demo", "--trace", "t.log"}).what, command_line::action::demo);
  EXPECT_FALSE(parse_command_line({}).trace.has_value());

  // Each list must give an error that mentions --help: a trace without a name, an empty name, a
  // port of another form, and a port number above 65535.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--trace"}, {"--trace", ""}, {"--port", "tcp:127.0.0.1"}, {"--port", "rfc2217://host:99999"}}) {
    const command_line result = parse_command_line(bad);
    EXPECT_EQ(result.what, command_line::action::error) << bad.back();
    EXPECT_NE(result.error.find("--help"), std::string::npos);
  }
}

}  // namespace
}  // namespace tarvok::shell
