// --http's address and its socket: the forms the option takes, and a port
// already taken refused with the reason.
#include <gtest/gtest.h>

#include "platform/net/listening_socket.h"

namespace tarvok::platform {
namespace {

// The rows come in pairs of an input and the name it parses to.
TEST(ListenAddress, TheFormsOfTheOption) {
  struct row {
    const char* text;
    const char* name;  // nullptr: refused
  };
  const row rows[] = {
      {"8080", "127.0.0.1:8080"},     {"0.0.0.0:80", "0.0.0.0:80"}, {"[::1]:8080", "[::1]:8080"},
      {"[::]:9", "[::]:9"},           {"0", "127.0.0.1:0"},          {"10.1.2.3:65535", "10.1.2.3:65535"},
      {"65536", nullptr},             {"::1:8080", nullptr},         {"localhost:8080", nullptr},
      {"127.0.0.1:", nullptr},        {":8080", nullptr},            {"", nullptr},
      {"[127.0.0.1]:80", nullptr},    {"8o80", nullptr},             {"1.2.3:80", nullptr},
  };
  for (const row& r : rows) {
    std::string error;
    const auto address = parse_listen_address(r.text, error);
    EXPECT_EQ(address.has_value(), r.name != nullptr) << r.text;
    if (address) {
      EXPECT_EQ(address->name(), r.name);
    } else {
      // A refusal has to quote the text it was given.
      EXPECT_NE(error.find(r.text), std::string::npos) << error;
    }
  }
}

TEST(ListeningSocket, PortZeroGetsOneAndATakenPortSaysSo) {
  std::string error;
  const auto first = ListeningSocket::open({"127.0.0.1", 0, false}, error);
  ASSERT_TRUE(first) << error;
  EXPECT_GT(first->address().port, 0);
  // Port 0 let the kernel choose, and address() gives the port it chose. The first socket still
  // holds that port here, so a second bind to it must fail.
  const auto second = ListeningSocket::open(first->address(), error);
  EXPECT_FALSE(second);
  EXPECT_EQ(error, first->address().name() + ": Address already in use");
}

TEST(ListeningSocket, IPv6Loopback) {
  std::string error;
  const auto socket = ListeningSocket::open({"::1", 0, true}, error);
  // Only a machine that has no ::1 to bind skips the test; any other error fails at the next line.
  if (!socket && error.find("Cannot assign requested address") != std::string::npos) GTEST_SKIP() << error;
  ASSERT_TRUE(socket) << error;
  EXPECT_EQ(socket->address().name(), "[::1]:" + std::to_string(socket->address().port));
}

}  // namespace
}  // namespace tarvok::platform
