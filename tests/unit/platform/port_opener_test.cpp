// Reopening a lost port must not take another program's pseudo-terminal: /dev/pts/N
// numbers are handed out again as soon as a pseudo-terminal goes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/serial/open_port.h"
#include "platform/serial/posix_serial_port.h"
#include "platform/time/virtual_clock.h"

namespace tarvok::platform {
namespace {

struct pseudo_terminal {
  int master = -1;
  int slave = -1;
  std::string path;
  pseudo_terminal() {
    char name[128] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty");
    path = name;
  }
  ~pseudo_terminal() { close(); }
  void close() {
    if (master >= 0) ::close(master);
    if (slave >= 0) ::close(slave);
    master = slave = -1;
  }
};

port_address device(const std::string& path) {
  port_address address;
  address.path = path;
  return address;
}

TEST(PlatformPortOpener, SamePseudoTerminalOpensAgain) {
  VirtualClock clock{default_virtual_start()};
  pseudo_terminal pty;
  PortOpener opener(device(pty.path), clock);
  int status = 1;
  ASSERT_TRUE(opener.open(status));
  EXPECT_TRUE(opener.open(status)) << "the first port is gone, the pty is still the same";
  EXPECT_TRUE(pty_named_by_number(pty.path).has_value());
}

TEST(PlatformPortOpener, NumberOfAGonePseudoTerminalIsNotTakenAgain) {
  VirtualClock clock{default_virtual_start()};
  auto first = std::make_unique<pseudo_terminal>();
  const std::string path = first->path;
  PortOpener opener(device(path), clock);
  int status = 1;
  ASSERT_TRUE(opener.open(status));
  first.reset();
  ::usleep(20'000);  // node times are kept to the kernel's tick: the next pty is made a tick later
  const pseudo_terminal next;  // the lowest free number: most often the one just freed
  if (next.path != path) GTEST_SKIP() << "another program took " << path << " first";
  EXPECT_FALSE(opener.open(status));
  EXPECT_EQ(status, serial_no_device);
}

TEST(PlatformPortOpener, LinkToAPseudoTerminalIsFollowedWhereverItPoints) {
  VirtualClock clock{default_virtual_start()};
  const std::filesystem::path link = std::filesystem::temp_directory_path() / ("tarvok-pty-link-" + std::to_string(::getpid()));
  auto first = std::make_unique<pseudo_terminal>();
  std::filesystem::create_symlink(first->path, link);
  PortOpener opener(device(link.string()), clock);
  int status = 1;
  EXPECT_TRUE(opener.open(status));
  first.reset();
  const pseudo_terminal next;
  std::filesystem::remove(link);
  std::filesystem::create_symlink(next.path, link);
  EXPECT_TRUE(opener.open(status)) << "a link made anew (socat link=) names the line";
  std::filesystem::remove(link);
}

}  // namespace
}  // namespace tarvok::platform
