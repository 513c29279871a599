/*
 * Moves one device a step along its poll sequence and picks the query to send, if any. A false
 * entry in polled marks a turn still open, so ending a turn sets the unit's own entry and clears
 * the next unit's. The step is advanced before it is used, and poll_step holds the step last
 * taken.
 */
#include "polling/poll_turns.h"

#include "link/requests.h"
#include "state/field_tables.h"

namespace tarvok::polling {
namespace {

int next_device(int unit) { return (unit + 1) % state::unit_count; }

void end_turn(const turn_parts& p, int unit) {
  p.sched.polled[static_cast<std::size_t>(unit)] = true;
  p.sched.polled[static_cast<std::size_t>(next_device(unit))] = false;
}

// A silent device starts again at step 1 (its equipment query), a complete
// sequence at step 2.
int advance(const turn_parts& p, int unit, int length) {
  // A sequence of 4 steps runs 2, 3, 4, 2 while the device answers; no_comm holds it at 1.
  int& step = p.polls.poll_step[static_cast<std::size_t>(unit)];
  if (p.devices.units[static_cast<std::size_t>(unit)].no_comm) step = 1;
  else if (step == length) step = 2;
  else ++step;
  return step;
}

const std::string& address(const state::device_state& devices, int unit) {
  return devices.comm_fields[static_cast<std::size_t>(unit)][state::comm_address].value;
}

}  // namespace

bool shares_address(const state::device_state& devices, int unit) {
  const int other = unit == state::unit_a ? state::unit_b : state::unit_a;
  return address(devices, unit) == address(devices, state::switch_unit) || address(devices, unit) == address(devices, other);
}

turn_step next_poll(const turn_parts& p, const devices::poll_sequence& sequence, int unit) {
  const auto u = static_cast<std::size_t>(unit);
  if (sequence.skips_duplicate_address && shares_address(p.devices, unit)) {
    end_turn(p, unit);
    return {link::request::none, true};
  }
  const int step = advance(p, unit, static_cast<int>(sequence.steps.size()));
  const devices::poll_step& s = sequence.steps[static_cast<std::size_t>(step - 1)];
  // Going back to 1 means that a device that answers resumes at step 2 once it is no longer held.
  if (p.held[u] && s.held != devices::when_held::send) {
    p.polls.poll_step[u] = 1;
    if (s.held == devices::when_held::end_turn_and_restart) end_turn(p, unit);
    return {};
  }
  turn_step result;
  bool& once = p.polls.once_pending[u];
  // A once step already used up sends nothing, but it still takes this call and can end the turn.
  if (!s.once || once) result.send = link::request_of(unit, s.mnemonic);
  // Cleared only at the last such step, so several once steps can share one flag.
  if (s.last_once) once = false;
  if (s.first_equipment && p.polls.first_cycle) {
    // The run's first equipment query opens the next device's turn without ending this one.
    p.polls.first_cycle = false;
    p.sched.polled[static_cast<std::size_t>(next_device(unit))] = false;
  } else if (s.first_equipment || s.ends_turn) {
    end_turn(p, unit);
  }
  return result;
}

}  // namespace tarvok::polling
