// Every action on the installation goes into the audit trail before it is
// taken, and into the event stream with it: when the trail cannot be written
// the action is not taken. A field command's trail has two lines: what was
// sent (before the frame goes out) and what came of it (the answer, and the
// value the next poll read).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "audit/audit_trail.h"
#include "commands/command.h"
#include "platform/time/clock.h"
#include "state/device_state.h"
#include "view/events.h"

namespace tarvok::commands {

struct record_parts {
  audit::audit_trail& trail;
  view::event_log& events;
  const platform::Clock& clock;
};

// Records `entry` (dated now); false when the trail could not be written.
bool record_action(const record_parts& parts, audit::audit_entry entry);

// The audit's names of a field: its device's slot and the field's own name.
std::string slot_name(int unit);
std::string field_name(const state::device_state& devices, const field_target& target);
std::string face_name(face f);

// A field command answered (or not), waiting for the next poll to read its field.
struct pending_read {
  std::uint64_t command = 0;  // the audit number its lines share
  field_target target;
  sender from;
  std::string before;
  std::string sent;
  result outcome;
  int cycles_left = 2;  // poll cycles it waits for the read; then it is written without one
};

// The "done" line of a field command: its answer and, when a poll read the
// field, the value it read.
bool record_done(const record_parts& parts, const state::device_state& devices, const pending_read& read,
                 const std::optional<std::string>& after);

std::string outcome_text(const result& r);

}  // namespace tarvok::commands
