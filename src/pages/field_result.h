// What the operator sees of the field just programmed: the value the device
// confirmed, or "LOCK" or "ERR" for the device's refusal wait before the old
// value returns. Enter on a field not edited is refused the same way.
#pragma once

#include <string_view>

#include "commands/command.h"
#include "input/field_context.h"
#include "platform/time/waiter.h"

namespace tarvok::pages {

// Shows `outcome` at the selected field and loads the field's value for the next edit.
void show_field_result(const input::field_context& c, const platform::tick_waiting& wait, const commands::result& outcome);

// `refusal` ("LOCK", "ERR") in the fault colour at the selected field for its
// device's refusal wait, then `value` in its own colour (the heading colour
// for an unavailable one when `unavailable_shows` holds).
void show_refusal(const input::field_context& c, const platform::tick_waiting& wait, std::string_view refusal,
                  std::string_view value, bool unavailable_shows);

}  // namespace tarvok::pages
