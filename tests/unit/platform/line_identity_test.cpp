// Which line a name leads to, from the stamps of its nodes: a pty number handed out again,
// a link left behind or made anew, a USB adapter plugged in again.
#include <gtest/gtest.h>
#include <sys/sysmacros.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/serial/line_identity.h"

namespace tarvok::platform {
namespace {

// The file systems a node can lie in, as the first field of a node_stamp. They differ so that
// equal inode numbers in two of them do not make the same node.
constexpr dev_t devpts = 20;
constexpr dev_t tmp = 30;
constexpr dev_t devtmpfs = 40;

// Inode and device number follow from `number` alone, as when a number is handed out again: pty(4,
// 100) and pty(4, 200) both have inode 7 and differ only in their time. Linux gives major 136 to
// pseudo-terminal slaves.
node_stamp pty(unsigned number, long made) { return {devpts, number + 3, makedev(136, number), {made, 0}}; }
// Major 188 is that of USB serial adapters on Linux. The minor stays 0, so an adapter plugged in
// again keeps its device number while inode and time change.
node_stamp usb_tty(ino_t inode, long made) { return {devtmpfs, inode, makedev(188, 0), {made, 0}}; }
node_stamp link_made(long made) { return {tmp, 5000, 0, {made, 0}}; }  // the file system gives its inode out again

line_identity line(const std::string& node_path, node_stamp node, std::optional<node_stamp> link = std::nullopt) {
  return {node_path, node, link};
}

TEST(PlatformLineIdentity, OnlyAPseudoTerminalMadeAnewBehindTheSameNamingIsRefused) {
  struct row {
    const char* what;
    line_identity opened;
    line_identity now;
    bool refused;
  };
  // The refused rows have three things in common: the node is a pseudo-terminal, its path is the
  // same but its time is not, and the link, if there is one, kept its stamp. A link time going
  // from 90 to 210, a path going from 4 to 5 or a USB node each lifts the refusal.
  const std::vector<row> rows = {
      {"the same pty by its number", line("/dev/pts/4", pty(4, 100)), line("/dev/pts/4", pty(4, 100)), false},
      {"a pty made anew at the number", line("/dev/pts/4", pty(4, 100)), line("/dev/pts/4", pty(4, 200)), true},
      {"a link left behind, a pty made anew at its number", line("/dev/pts/4", pty(4, 100), link_made(90)),
       line("/dev/pts/4", pty(4, 200), link_made(90)), true},
      {"the link made anew to a pty made anew at the number", line("/dev/pts/4", pty(4, 100), link_made(90)),
       line("/dev/pts/4", pty(4, 200), link_made(210)), false},
      {"the link made anew to another number", line("/dev/pts/4", pty(4, 100), link_made(90)),
       line("/dev/pts/5", pty(5, 200), link_made(210)), false},
      {"a link further on moved to another number", line("/dev/pts/4", pty(4, 100), link_made(90)),
       line("/dev/pts/5", pty(5, 200), link_made(90)), false},
      {"a USB adapter plugged in again", line("/dev/ttyUSB0", usb_tty(600, 10)),
       line("/dev/ttyUSB0", usb_tty(700, 400)), false},
      {"a USB adapter again through its link", line("/dev/ttyUSB0", usb_tty(600, 10), link_made(11)),
       line("/dev/ttyUSB0", usb_tty(700, 400), link_made(11)), false},
  };
  for (const row& r : rows) EXPECT_EQ(reopening_refused(r.opened, r.now), r.refused) << r.what;
}

TEST(PlatformLineIdentity, ReopeningReachesAnotherLineOnlyWhereTheNameNoLongerLeadsToTheOneHeld) {
  struct row {
    const char* what;
    // Only the node is known on this side, without a path or link, so the name as it leads now is
    // compared with the node alone.
    node_stamp held;
    std::optional<line_identity> now;
    reopening_reach reach;
  };
  // A pty with a new time, 150 after 100, still counts as the one held here, whereas the refusal
  // above takes such a change as a new pty. An unchanged node gives nothing_new for a pty but
  // same_device for a USB tty.
  const std::vector<row> rows = {
      {"the pty held", pty(4, 100), line("/dev/pts/4", pty(4, 100), link_made(90)), reopening_reach::nothing_new},
      {"the pty held, its mode changed since", pty(4, 100), line("/dev/pts/4", pty(4, 150)),
       reopening_reach::nothing_new},
      {"a link moved to another pty", pty(4, 100), line("/dev/pts/5", pty(5, 200), link_made(210)),
       reopening_reach::another_line},
      {"a name that leads nowhere", pty(4, 100), std::nullopt, reopening_reach::another_line},
      {"the tty held", usb_tty(600, 10), line("/dev/ttyUSB0", usb_tty(600, 10)), reopening_reach::same_device},
      {"a link moved to another adapter", usb_tty(600, 10), line("/dev/ttyUSB1", usb_tty(700, 400), link_made(401)),
       reopening_reach::another_line},
  };
  for (const row& r : rows) EXPECT_EQ(reach_of_name(r.held, r.now), r.reach) << r.what;
}

}  // namespace
}  // namespace tarvok::platform
