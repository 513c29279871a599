// A command another face asks for (the HTTP API): checked as the terminal
// would check it, then put in line for the next free line. What is refused
// says why, in words and by kind: no such device or field, a value the field
// does not take, not allowed to this face, not now, or asked again first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "commands/command.h"
#include "state/device_state.h"
#include "view/installation_view.h"

namespace tarvok::commands {

// How the program stands, as far as a command of another face is concerned.
struct command_climate {
  bool read_only = false;
  bool port_lost = false;
  view::pause_reason paused = view::pause_reason::none;  // terminal mode and a search hold the line
  std::optional<int> editing_unit;                        // the unit whose field the terminal edits
  bool audit_failing = false;                             // the trail cannot be written: nothing may go out
};

enum class request_verdict {
  accepted,
  unknown,             // no such device or field
  bad_value,           // the field does not take the value
  forbidden,           // read-only, or a field that is only read
  conflict,            // not now: the line is held, or the terminal edits that device
  needs_confirmation,  // it takes traffic down: ask again with confirm
  unavailable,         // the port is lost, or the trail cannot be written
};

struct request_check {
  request_verdict verdict = request_verdict::accepted;
  std::string words;   // why, when refused; what it will do, for a confirmation
  field_target target;
  std::string value;   // as it is to be sent
};

// A field command as a face submitted it: its check, and its ticket once in line.
struct submitted {
  request_check check;
  std::uint64_t ticket = 0;  // 0: not put in line (see check)
};

// What became of an action taken at once (F6, F8, F9): done, or refused and why.
struct action_done {
  request_verdict verdict = request_verdict::accepted;
  std::string words;  // why it was refused; what was done, where that is worth saying
};

request_check check_field_request(const view::installation_view& view, const state::device_state& devices,
                                  const command_climate& climate, std::string_view slot, std::string_view field,
                                  std::string_view value, bool confirmed);

// The device's unit and the field's place in the tables, by the faces' names.
std::optional<field_target> target_named(const state::device_state& devices, std::string_view slot,
                                         std::string_view field);

}  // namespace tarvok::commands
