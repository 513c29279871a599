// What an operator can do to the installation, from any face, and what came
// of it. A command names what it does and to which device and field; its
// result says what the device confirmed, that it refused, that it did not
// answer, or why the command was never sent.
#pragma once

#include <string>

#include "state/device_state.h"

namespace tarvok::commands {

// The face a command came from.
enum class face { terminal, http };

struct sender {
  face via = face::terminal;
  std::string who;  // the login name at the terminal, a token's name over HTTP
};

// A device field by where the tables keep it.
struct field_target {
  int unit = 0;
  state::field_table table = state::field_table::none;
  int field = 0;
  bool operator==(const field_target&) const = default;
};

enum class outcome {
  confirmed,  // the device answered with the value it now holds
  refused,    // it answered with an error ("ERR")
  locked,     // it refused because its front panel is locked ("LOCK")
  no_answer,  // nothing came before the time-out
  not_sent,   // never went on the line: `reason` says why
};

struct result {
  outcome how = outcome::not_sent;
  std::string value;   // confirmed: the field's text now; refused: the device's answer
  std::string reason;  // not_sent: why
  bool unrecorded = false;  // not_sent because the audit trail could not be written
};

}  // namespace tarvok::commands
