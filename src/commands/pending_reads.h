// The value the next poll read of a field a command programmed: the second
// line of the command's audit, written when a poll's answer has filled that
// field again, or after two poll cycles without one.
#pragma once

#include "commands/command_arbiter.h"
#include "commands/command_record.h"
#include "state/device_state.h"

namespace tarvok::commands {

// What a poll's answer filled: its table, the unit it came from, and for a
// comm/util answer the one field it fills.
struct fields_read {
  state::field_table table = state::field_table::none;
  int unit = 0;
  int comm_field = -1;
  bool operating = false;  // an operating status: every selectable status field of the unit
};

void take_reads(arbiter_state& arbiter, const record_parts& parts, const state::device_state& devices,
                const fields_read& read);
// A poll cycle has ended: a read waited for long enough is written without one.
void end_read_cycle(arbiter_state& arbiter, const record_parts& parts, const state::device_state& devices);
// The program ends: every read still waited for is written without one.
void end_all_reads(arbiter_state& arbiter, const record_parts& parts, const state::device_state& devices);

}  // namespace tarvok::commands
