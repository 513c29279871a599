// What the operator sees of the field just programmed: the value the device
// confirmed, or "LOCK" or "ERR" for the device's refusal wait before the old
// value returns.
#pragma once

#include "commands/command.h"
#include "input/field_context.h"
#include "platform/time/waiter.h"

namespace tarvok::pages {

// Shows `outcome` at the selected field and loads the field's value for the next edit.
void show_field_result(const input::field_context& c, const platform::tick_waiting& wait, const commands::result& outcome);

}  // namespace tarvok::pages
