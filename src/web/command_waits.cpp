/*
 * Each waiting command shares one later_response with the server: await puts it into the response
 * it returns, and take_results or give_up_overdue fills its `ready`. Filling a reply does not
 * forget it, since only take_results erases an entry, and only once the ticket yields a result.
 */
#include "web/command_waits.h"

#include <algorithm>

namespace tarvok::web {

response command_waits::await(std::uint64_t ticket, command_subject subject) {
  response r;
  r.later = std::make_shared<later_response>();
  held_.push_back({ticket, std::move(subject), clock_.now() + patience_, r.later});
  return r;
}

bool command_waits::take_results(const result_taker& take) {
  bool ready = false;
  std::erase_if(held_, [&](const held_reply& h) {
    const std::optional<commands::result> result = take(h.ticket);
    if (!result) return false;
    if (!h.later->ready && !h.later->client_gone) {
      h.later->ready = std::make_shared<response>(result_reply(h.subject, *result));
      ready = true;
    }
    return true;
  });
  return ready;
}

bool command_waits::give_up_overdue() {
  const platform::Time now = clock_.now();
  const int seconds = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(patience_).count());
  bool given_up = false;
  for (held_reply& h : held_) {
    // A reply due exactly now is given up. One already filled stays in held_ for its late result,
    // and must not be filled twice.
    if (h.give_up_at > now || h.later->ready || h.later->client_gone) continue;
    h.later->ready = std::make_shared<response>(gave_up_reply(h.subject, seconds));
    given_up = true;
  }
  return given_up;
}

std::optional<platform::Time> command_waits::next_deadline() const {
  std::optional<platform::Time> next;
  for (const held_reply& h : held_) {
    // A filled reply kept for its result would otherwise leave a deadline in the past.
    if (h.later->ready || h.later->client_gone) continue;
    if (!next || h.give_up_at < *next) next = h.give_up_at;
  }
  return next;
}

}  // namespace tarvok::web
