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

struct submitted {
  commands::request_check check;
  std::uint64_t ticket = 0;  // 0: not put in line (see check)
};

// A field of a device set to `value`, from `from`; `confirmed` answers the second word.
submitted submit_field_command(run::session& m, std::string_view slot, std::string_view field, std::string_view value,
                               bool confirmed, const commands::sender& from);
// What became of a command; nothing while it waits or is out. Taken once.
std::optional<commands::result> take_command_result(run::session& m, std::uint64_t ticket);

}  // namespace tarvok::shell
