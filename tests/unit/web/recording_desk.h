// The command layer as the HTTP face sees it, recording what it is asked and
// answering what the test sets: a submission's check and ticket, an action's
// verdict, results by ticket (each taken once), the refusals audited.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "web/command_desk.h"

namespace tarvok::web {

struct recording_desk {
  std::vector<std::string> asked;
  commands::submitted submission{{commands::request_verdict::accepted, "", {}, "11900.000"}, 7};
  commands::action_done action{commands::request_verdict::accepted, ""};
  std::map<std::uint64_t, commands::result> results;
  std::vector<audit::audit_entry> refusals;

  command_desk desk() {
    return {
        [this](std::string_view slot, std::string_view field, std::string_view value, bool confirmed,
               const commands::sender& from) {
          asked.push_back("set " + std::string(slot) + " " + std::string(field) + " " + std::string(value) +
                          (confirmed ? " confirmed" : "") + " by " + from.who);
          return submission;
        },
        [this](std::uint64_t ticket) -> std::optional<commands::result> {
          const auto at = results.find(ticket);
          if (at == results.end()) return std::nullopt;
          const commands::result r = at->second;
          results.erase(at);
          return r;
        },
        [this](const commands::sender& from) {
          asked.push_back("clear latches by " + from.who);
          return action;
        },
        [this](const commands::sender& from, std::optional<std::size_t> number) {
          asked.push_back("remove " + (number ? std::to_string(*number) : std::string("all")) + " by " + from.who);
          return action;
        },
        [this](audit::audit_entry e) { refusals.push_back(std::move(e)); },
    };
  }
};

}  // namespace tarvok::web
