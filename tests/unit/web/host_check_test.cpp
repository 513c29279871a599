// The Host a request may name: on a loopback address only a loopback name,
// so that a page of another name pointed at 127.0.0.1 cannot read the face.
#include <gtest/gtest.h>

#include "web/host_check.h"

namespace tarvok::web {
namespace {

TEST(HostCheck, LoopbackNamesOnlyOnALoopbackAddress) {
  const platform::listen_address local{"127.0.0.1", 8080, false};
  const platform::listen_address local6{"::1", 8080, true};
  const platform::listen_address everywhere{"0.0.0.0", 8080, false};
  struct row {
    std::optional<std::string_view> host;
    bool on_loopback;
  };
  const row rows[] = {
      {"127.0.0.1:8080", true},  {"localhost:8080", true},        {"localhost", true},
      {"[::1]:8080", true},      {"127.0.1.1", true},             {std::nullopt, true},
      {"evil.example:8080", false}, {"127.0.0.1.evil.example", false}, {"localhost.evil.example", false},
      {"10.0.0.5:8080", false},  {"", false},                     {"[::2]:8080", false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.host.value_or("(none)")));
    EXPECT_EQ(host_allowed(r.host, local), r.on_loopback);
    EXPECT_EQ(host_allowed(r.host, local6), r.on_loopback);
    EXPECT_TRUE(host_allowed(r.host, everywhere));
  }
}

}  // namespace
}  // namespace tarvok::web
