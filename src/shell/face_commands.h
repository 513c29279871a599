// What a face beside the terminal (the HTTP API) does to act on the
// installation: its command checked against how the program stands now, and
// put in line for the next free line; its result taken once it has one.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "commands/command.h"
#include "commands/face_requests.h"
#include "run/session.h"

namespace tarvok::shell {

commands::command_climate climate_of(const run::session& m);

using commands::submitted;
using commands::action_done;

// A field of a device set to `value`, from `from`; `confirmed` answers the second word.
submitted submit_field_command(run::session& m, std::string_view slot, std::string_view field, std::string_view value,
                               bool confirmed, const commands::sender& from);
// F6: the fault latches cleared, every fault status read at once.
action_done clear_fault_latches(run::session& m, const commands::sender& from);
// F8 and F9: the record `number` of the history (1 the newest, as the faces
// list it), or every record. Not while the terminal shows the fault log,
// whose selection stands on the records.
action_done remove_faults(run::session& m, const commands::sender& from, std::optional<std::size_t> number);

// What became of a command; nothing while it waits or is out. Taken once.
std::optional<commands::result> take_command_result(run::session& m, std::uint64_t ticket);

}  // namespace tarvok::shell
