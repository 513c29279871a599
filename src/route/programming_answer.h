// The answer to a programming command: a value the device confirms is shown,
// any other answer is a refusal, shown as "LOCK" or "ERR" for the device's
// refusal wait before the old value returns. The page shown judges the value
// (its `take_answer`); the main loop ends the edit afterwards.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "input/field_context.h"
#include "link/link_state.h"
#include "platform/time/clock.h"
#include "platform/time/tick_timers.h"
#include "platform/time/waiter.h"
#include "polling/schedule.h"

namespace tarvok::route {

// What a page makes of the value a device answered to a programming command.
enum class answer_verdict {
  refuse,          // "LOCK" or "ERR" for the refusal wait, the old value back
  store,           // the value becomes the field's text and is drawn
  stored_by_page,  // the page has stored and drawn what it shows for it
};

// What the refusal's wait sleeps on.
struct wait_services {
  platform::Waiter& waiter;
  platform::TickTimers& timers;
  const platform::Clock& clock;
};

struct programming_answer_road {
  const input::field_context& field;  // the field programmed
  link::link_state& link;
  polling::schedule& sched;
  const wait_services& wait;
  // The page shown's judgement of the value, with its side effects; empty: every answer is refused.
  std::function<answer_verdict(std::string& value)> judge;
};

// The value of an answer: after its first "_", up to the first carriage
// return, at most an edit buffer long; nothing when it has no "_".
std::string answer_value(std::string_view answer);

// Takes the answer in the response buffer and empties it.
void take_programming_answer(const programming_answer_road& road);

}  // namespace tarvok::route
