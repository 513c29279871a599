// What the operator is told about the subagent: once when no master can be
// reached (at start, or after snmpd went away), once when the subtree is
// registered again. Row 25 keeps the first standing while it lasts.
#pragma once

#include <string>
#include <string_view>

namespace tarvok::snmp {

struct face_notice {
  std::string line;    // for row 25; empty: nothing to show there any more
  std::string stream;  // one line for the error stream, without a priority prefix
  bool warning = false;
};

face_notice master_absent(std::string_view socket, bool was_registered);
face_notice master_joined(std::string_view socket);

}  // namespace tarvok::snmp
