// --snmp takes its socket only when one is given: "--snmp=SOCKET", or a next
// argument that is no option.
#include <gtest/gtest.h>

#include "shell/command_line.h"

namespace tarvok::shell {
namespace {

TEST(SnmpOption, TheSocketIsOptional) {
  struct row {
    std::vector<std::string> arguments;
    std::optional<std::string> snmp;
    bool headless;
  };
  const row rows[] = {
      {{}, std::nullopt, false},
      {{"--snmp"}, "", false},
      {{"--snmp", "--headless"}, "", true},
      {{"--snmp", "/run/agentx/master", "--headless"}, "/run/agentx/master", true},
      {{"--snmp=tcp:localhost:705"}, "tcp:localhost:705", false},
      {{"--headless", "--snmp"}, "", true},
  };
  for (const row& r : rows) {
    const command_line c = parse_command_line(r.arguments);
    ASSERT_EQ(c.what, command_line::action::run) << c.error;
    EXPECT_EQ(c.snmp, r.snmp);
    EXPECT_EQ(c.headless, r.headless);
  }
}

}  // namespace
}  // namespace tarvok::shell
