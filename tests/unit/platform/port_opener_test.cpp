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
  const std::optional<line_identity> line = identify_line(pty.path);
  ASSERT_TRUE(line);
  EXPECT_TRUE(is_pseudo_terminal(line->node));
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

// A link in the temporary folder, removed at the end of the test.
struct scratch_link {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("tarvok-pty-link-" + std::to_string(::getpid()));
  explicit scratch_link(const std::string& target) { std::filesystem::create_symlink(target, path); }
  ~scratch_link() { std::filesystem::remove(path); }
  void point_to(const std::string& target) const {
    ::usleep(20'000);  // a link made anew is told by when it was made, kept to the kernel's tick
    std::filesystem::remove(path);
    std::filesystem::create_symlink(target, path);
  }
};

// The link a killed program (socat link=) leaves behind still names its pty's number, which
// the next pty made on the machine gets: another program's terminal.
TEST(PlatformPortOpener, LinkLeftBehindDoesNotLeadToTheNextPseudoTerminalOfItsNumber) {
  VirtualClock clock{default_virtual_start()};
  auto first = std::make_unique<pseudo_terminal>();
  const std::string number = first->path;
  const scratch_link link(number);
  PortOpener opener(device(link.path.string()), clock);
  int status = 1;
  ASSERT_TRUE(opener.open(status));
  first.reset();
  ::usleep(20'000);  // node times are kept to the kernel's tick
  const pseudo_terminal other;
  if (other.path != number) GTEST_SKIP() << "another program took " << number << " first";
  EXPECT_FALSE(opener.open(status));
  EXPECT_EQ(status, serial_no_device);

  link.point_to(other.path);  // the owner back, its new pty at the same number
  EXPECT_TRUE(opener.open(status)) << "a link made anew names the line its owner means";
}

TEST(PlatformPortOpener, ReopeningReachesSomethingNewOnlyWhereTheNameLeadsElsewhere) {
  VirtualClock clock{default_virtual_start()};
  const pseudo_terminal numbered_pty;
  const pseudo_terminal held;
  const pseudo_terminal next;
  int status = 1;

  PortOpener by_number(device(numbered_pty.path), clock);
  const auto numbered = by_number.open(status);
  ASSERT_TRUE(numbered);
  EXPECT_EQ(by_number.reopening_would_reach(*numbered), reopening_reach::nothing_new);

  const scratch_link link(held.path);
  PortOpener through_link(device(link.path.string()), clock);
  const auto linked = through_link.open(status);
  ASSERT_TRUE(linked);
  EXPECT_EQ(through_link.reopening_would_reach(*linked), reopening_reach::nothing_new) << "the link still names it";
  link.point_to(next.path);
  EXPECT_EQ(through_link.reopening_would_reach(*linked), reopening_reach::another_line) << "the link moved";
  std::filesystem::remove(link.path);
  EXPECT_EQ(through_link.reopening_would_reach(*linked), reopening_reach::another_line) << "the link is gone";
}

TEST(PlatformPortOpener, LinkToAPseudoTerminalIsFollowedWhereverItPoints) {
  VirtualClock clock{default_virtual_start()};
  auto first = std::make_unique<pseudo_terminal>();
  const scratch_link link(first->path);
  PortOpener opener(device(link.path.string()), clock);
  int status = 1;
  EXPECT_TRUE(opener.open(status));
  first.reset();
  const pseudo_terminal next;
  link.point_to(next.path);
  EXPECT_TRUE(opener.open(status)) << "a link made anew (socat link=) names the line";
}

}  // namespace
}  // namespace tarvok::platform
