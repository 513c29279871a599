// Which line a device path leads to: the node at the end of its links and the link that
// names it, each with the time it was made. A pseudo-terminal's number goes to the next
// one made on the machine as soon as it is gone, and a link left behind by a killed
// program still names that number, so the number alone never says which line it is.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>
#include <optional>
#include <string>

#include "platform/serial/serial_port.h"

namespace tarvok::platform {

// A file system node as stat sees it; `changed` is when a pty node or a link was made.
struct node_stamp {
  dev_t filesystem = 0;
  ino_t inode = 0;
  dev_t device = 0;  // the character device a device node stands for
  timespec changed{};
};
bool same_node(const node_stamp& a, const node_stamp& b);        // the same node, even if changed since
bool same_stamp(const node_stamp& a, const node_stamp& b);       // and not changed (made anew) since
node_stamp stamp_of(const struct stat& node);
bool is_pseudo_terminal(const node_stamp& node);

struct line_identity {
  std::string node_path;            // where the links end
  node_stamp node;
  std::optional<node_stamp> link;   // the named path itself, when it is a link
};

// What `path` leads to now; none when it leads nowhere (no such node, a dangling link).
std::optional<line_identity> identify_line(const std::string& path);

// A pseudo-terminal that the same name, through the same link, named when it was opened
// before, and that has since gone, is another program's line now even at the same number.
// A link made anew names the line its owner means, whatever the number.
bool reopening_refused(const line_identity& opened, const line_identity& now);

// What opening the name again would reach, beside the line held (`held`, as fstat sees it):
// while it is held, a pty keeps its number, so the node alone says whether it is the same.
reopening_reach reach_of_name(const node_stamp& held, const std::optional<line_identity>& now);

}  // namespace tarvok::platform
