#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/serial/port_address.h"

namespace tarvok::platform {
namespace {

using kind = port_address::kind;

TEST(PlatformPortAddress, DevicePathsAndTerminalServerForms) {
  struct address_case {
    std::string text;
    bool valid;
    kind what;
    std::string host;
    std::string service;
    std::string name;
  };
  // name() leaves out the scheme and a trailing slash. An IPv6 host is held without brackets, but
  // name() puts them back to keep its colons apart from the port. Ports 0 and 65536 lie just
  // outside the valid range.
  const std::vector<address_case> cases{
      {"/dev/ttyUSB0", true, kind::device, "", "", "/dev/ttyUSB0"},
      {"rfc2217://127.0.0.1:2000", true, kind::rfc2217, "127.0.0.1", "2000", "127.0.0.1:2000"},
      {"rfc2217://rack-ts1:7001/", true, kind::rfc2217, "rack-ts1", "7001", "rack-ts1:7001"},
      {"tcp:127.0.0.1:4001", true, kind::tcp, "127.0.0.1", "4001", "127.0.0.1:4001"},
      {"tcp:[::1]:4001", true, kind::tcp, "::1", "4001", "[::1]:4001"},
      {"rfc2217://127.0.0.1", false, kind::device, "", "", ""},
      {"rfc2217://:2000", false, kind::device, "", "", ""},
      {"tcp:host:0", false, kind::device, "", "", ""},
      {"tcp:host:65536", false, kind::device, "", "", ""},
      {"tcp:host:20x0", false, kind::device, "", "", ""},
  };
  for (const address_case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const auto address = parse_port_address(c.text, error);
    ASSERT_EQ(address.has_value(), c.valid);
    if (!c.valid) {
      EXPECT_NE(error.find(c.text), std::string::npos);
      continue;
    }
    EXPECT_EQ(address->what, c.what);
    EXPECT_EQ(address->host, c.host);
    EXPECT_EQ(address->service, c.service);
    EXPECT_EQ(address->name(), c.name);
  }
}

}  // namespace
}  // namespace tarvok::platform
