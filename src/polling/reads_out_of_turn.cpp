/*
 * Picks reads that go ahead of the rotation and records in polled_unit which device is asked.
 * Progress lives in poll_sequences, so each call gives at most one request.
 */
#include "polling/reads_out_of_turn.h"

namespace tarvok::polling {

link::request next_fault_sweep_read(schedule& sched, poll_sequences& polls, const state::device_state& devices,
                                    bool redundant) {
  struct sweep_step {
    int unit;
    link::request type;
  };
  static constexpr sweep_step sweep[] = {{state::switch_unit, link::request::switch_pacfs},
                                         {state::unit_b, link::request::unit_b_pacfs},
                                         {state::unit_a, link::request::unit_a_pacfs}};
  // From 0 the calls take steps 1, 2 and 3, and the fourth ends the sweep; from 2 only unit A is
  // read before the end.
  const int step = ++polls.fault_read_step;
  if (step >= 1 && step <= 3) {
    const sweep_step& s = sweep[step - 1];
    // A silent device also gives none, but clear_faults_request stays set, so the sweep is not
    // over.
    if (devices.units[static_cast<std::size_t>(s.unit)].no_comm) return link::request::none;
    sched.polled_unit = s.unit;
    return s.type;
  }
  polls.fault_read_step = redundant ? 0 : 2;
  polls.clear_faults_request = false;
  return link::request::none;
}

link::request pacos_reread_request(schedule& sched, poll_sequences& polls) {
  // Any value but unit_a counts as unit B, so call this only while a re-read is pending.
  const bool unit_a_wanted = polls.pacos_reread == state::unit_a;
  sched.polled_unit = unit_a_wanted ? state::unit_a : state::unit_b;
  polls.pacos_reread = 0;
  return unit_a_wanted ? link::request::unit_a_pacos : link::request::unit_b_pacos;
}

}  // namespace tarvok::polling
