// One action on the installation as the audit trail keeps it: who did what,
// to which device and field or path, from which face, and what came of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarvok::audit {

struct audit_entry {
  std::int64_t unix_ms = 0;
  std::string face;    // "terminal", "http", "switch unit"
  std::string who;     // a login name, a token's name, "AUTO"
  std::string action;  // "set_field", "clear_latches", "terminal_line", "switch_over", ...
  std::string device;  // "switch", "A", "B"; empty for the installation as a whole
  std::string field;   // a field's name, "uplink"/"downlink", or empty
  std::optional<std::string> before;  // the field's value before
  std::optional<std::string> sent;    // what went on the wire (a value, a line)
  std::optional<std::string> answer;  // what the device answered
  std::optional<std::string> after;   // the value the next poll read
  std::string outcome;  // "sent", "confirmed", "refused", "locked", "no answer", "not sent: ..."
  std::optional<std::uint64_t> command;  // the number the lines of one command share
  std::uint64_t line = 0;  // its line in the file, once recorded (the faces list it)
};

}  // namespace tarvok::audit
