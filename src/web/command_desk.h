// What the HTTP face may do to the installation, handed to it by the shell:
// the command layer's calls as a face beside the terminal makes them. A desk
// left empty serves no commands (they are refused as on a read-only program).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "audit/audit_entry.h"
#include "commands/command.h"
#include "commands/face_requests.h"

namespace tarvok::web {

struct command_desk {
  // A field of a device set to a value; `confirmed` answers the second word.
  std::function<commands::submitted(std::string_view slot, std::string_view field, std::string_view value,
                                    bool confirmed, const commands::sender& from)>
      submit_field;
  // What became of a submitted command, once; nothing while it waits or is out.
  std::function<std::optional<commands::result>(std::uint64_t ticket)> take_result;
  // F6.
  std::function<commands::action_done(const commands::sender& from)> clear_fault_latches;
  // F8 (the record of that number, 1 the newest) and F9 (nothing: every record).
  std::function<commands::action_done(const commands::sender& from, std::optional<std::size_t> number)> remove_faults;
  // An attempt the face refused for who sent it, into the audit trail.
  std::function<void(audit::audit_entry attempt)> record_refusal;

  bool serves() const { return submit_field && take_result && clear_fault_latches && remove_faults && record_refusal; }
};

}  // namespace tarvok::web
