/*
 * Records which node and link a path leads to, and compares two such records to decide about
 * opening it again. identify_line takes the record from the file system; reopening_refused
 * compares an earlier record with a new one, and reach_of_name compares a node still held with a
 * new record. Both rest on same_node, with the change time added where a node made anew must be
 * told apart.
 */
#include "platform/serial/line_identity.h"

#include <sys/sysmacros.h>

#include <climits>
#include <cstdlib>

namespace tarvok::platform {
namespace {

// Unix98 pseudo-terminal slaves.
constexpr unsigned first_pty_major = 136;
constexpr unsigned last_pty_major = 143;

bool same_link(const std::optional<node_stamp>& a, const std::optional<node_stamp>& b) {
  // Two missing links agree; one missing means that the path turned from a link into a plain node,
  // or back.
  if (!a || !b) return !a && !b;
  return same_stamp(*a, *b);
}

}  // namespace

// The change time is left out, since a chmod or chown alters it on the same node.
bool same_node(const node_stamp& a, const node_stamp& b) {
  return a.filesystem == b.filesystem && a.inode == b.inode && a.device == b.device;
}

bool same_stamp(const node_stamp& a, const node_stamp& b) {
  return same_node(a, b) && a.changed.tv_sec == b.changed.tv_sec && a.changed.tv_nsec == b.changed.tv_nsec;
}

node_stamp stamp_of(const struct stat& node) { return {node.st_dev, node.st_ino, node.st_rdev, node.st_ctim}; }

bool is_pseudo_terminal(const node_stamp& node) {
  const unsigned major_number = major(node.device);
  return major_number >= first_pty_major && major_number <= last_pty_major;
}

std::optional<line_identity> identify_line(const std::string& path) {
  struct stat named {};
  // lstat looks at the link itself, whose stamp would be lost if it were followed here.
  if (::lstat(path.c_str(), &named) != 0) return std::nullopt;
  line_identity line;
  if (S_ISLNK(named.st_mode)) line.link = stamp_of(named);
  char resolved[PATH_MAX];
  struct stat node {};
  if (::realpath(path.c_str(), resolved) == nullptr || ::stat(resolved, &node) != 0) return std::nullopt;
  line.node_path = resolved;
  line.node = stamp_of(node);
  return line;
}

bool reopening_refused(const line_identity& opened, const line_identity& now) {
  // With the same path and link, /dev/pts/5 with a new change time is refused; with an unchanged
  // stamp, or through a link made anew, it is not.
  return is_pseudo_terminal(now.node) && now.node_path == opened.node_path && same_link(opened.link, now.link) &&
         !same_stamp(opened.node, now.node);
}

reopening_reach reach_of_name(const node_stamp& held, const std::optional<line_identity>& now) {
  if (!now || !same_node(held, now->node)) return reopening_reach::another_line;
  return is_pseudo_terminal(held) ? reopening_reach::nothing_new : reopening_reach::same_device;
}

}  // namespace tarvok::platform
