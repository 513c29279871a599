// The replies to commands that wait for their device, each held by its
// ticket until the command layer has the result; every change of the view
// looks for them. A command waits at most one exchange and its own answer
// (a few seconds, more at 300 baud or behind other commands in line); the
// face gives up on a reply after `patience` all the same. A reply whose
// client went away, or was given up on, still takes its result when it
// comes: a result nobody takes would wake the faces on every pass.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "commands/command.h"
#include "platform/time/clock.h"
#include "web/command_replies.h"
#include "web/http_exchange.h"

namespace tarvok::web {

inline constexpr platform::Time command_patience = std::chrono::seconds(40);

using result_taker = std::function<std::optional<commands::result>(std::uint64_t ticket)>;

class command_waits {
 public:
  explicit command_waits(const platform::Clock& clock, platform::Time patience = command_patience)
      : clock_(clock), patience_(patience) {}

  // The reply to the command of `ticket`: a response to come (response.later).
  response await(std::uint64_t ticket, command_subject subject);
  // Takes every result there is; true when a reply became ready for its client.
  bool take_results(const result_taker& take);
  // Replies past their patience are given up (504); true when one was.
  bool give_up_overdue();
  std::optional<platform::Time> next_deadline() const;
  std::size_t held() const { return held_.size(); }

 private:
  struct held_reply {
    std::uint64_t ticket;
    command_subject subject;
    platform::Time give_up_at;
    std::shared_ptr<later_response> later;
  };

  const platform::Clock& clock_;
  platform::Time patience_;
  std::vector<held_reply> held_;  // as many as commands are in line: a few
};

}  // namespace tarvok::web
