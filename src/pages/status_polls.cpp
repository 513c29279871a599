/*
 * Sends the status page's queries. Each rotation call builds a sender_call, lets it advance the
 * step and sends what that step asks for, ending the turn at the last one. The fault sweep and the
 * re-read use no sender_call: they set request_screen, poll_outstanding and polled_unit themselves
 * before sending. Step counters and pending flags live in the session, so a call carries on from
 * the one before.
 */
#include "pages/status_polls.h"

#include <string>

#include "pages/sender_call.h"
#include "polling/half_seconds.h"
#include "run/device_line.h"
#include "run/layer_contexts.h"
#include "run/session.h"
#include "screens/page_frame.h"
#include "state/field_tables.h"

namespace tarvok::pages {
namespace {

using link::request;
using state::switch_unit;
using state::unit_a;
using state::unit_b;

// Two units at one address cannot be told apart: neither is polled.
bool duplicate_address(run::session& m, int unit) {
  const auto& address = [&](int u) -> const std::string& {
    return m.devices.comm_fields[static_cast<std::size_t>(u)][state::comm_address].value;
  };
  const int other = unit == unit_a ? unit_b : unit_a;
  bool& duplicate = m.devices.units[static_cast<std::size_t>(unit)].duplicate_address;
  // Written on every call, so the flag drops again once the addresses differ; a clash with the
  // switch unit counts too.
  duplicate = address(unit) == address(switch_unit) || address(unit) == address(other);
  if (!duplicate) return false;
  screens::write_status_alert(m.screen(), m.colours, unit, "Duplicate Address");
  return true;
}

void poll_status_unit(run::session& m, int unit) {
  const auto r = [unit](std::string_view mnemonic) { return link::request_of(unit, mnemonic); };
  sender_call turn(m, unit);
  if (duplicate_address(m, unit)) {
    // Counting the unit as silent also makes the fault sweep pass over it.
    m.devices.units[static_cast<std::size_t>(unit)].no_comm = true;
    turn.end_turn();
    return;
  }
  const int step = turn.advance(6);
  turn.open(screens::page_id::status);
  bool& once = m.polls.once_pending[static_cast<std::size_t>(unit)];
  switch (step) {
    case 1: turn.send(r("ET")); turn.end_turn(); break;
    case 2: turn.send_unless_held(r("PACOS")); break;
    case 3: turn.send(r("PACMS")); break;
    case 4: turn.send_once(once, r("LM")); break;
    // LM and PGM share one flag, so it is cleared here at the later step; clearing it at step 4
    // would leave PGM nothing pending.
    case 5: turn.send_once(once, r("PGM")); once = false; break;
    case 6: turn.send(r("PACFS")); turn.end_turn(); break;
  }
}

}  // namespace

void poll_status_switch(run::session& m) {
  sender_call turn(m, switch_unit);
  const int step = turn.advance(5);
  turn.open(screens::page_id::status);
  switch (step) {
    case 1: turn.send_first_equipment_query(request::switch_et); break;
    case 2: turn.send_unless_held(request::switch_pacos); break;
    case 3: turn.send(request::switch_pacms); break;
    case 4:
      turn.send_once(m.polls.switch_lm_pending, request::switch_lm);
      m.polls.switch_lm_pending = false;
      break;
    case 5: turn.send(request::switch_pacfs); turn.end_turn(); break;
  }
}

void poll_status_unit_a(run::session& m) { poll_status_unit(m, unit_a); }
void poll_status_unit_b(run::session& m) { poll_status_unit(m, unit_b); }

// Sends at most one query per call. A silent device still uses up its step, so its call goes by
// without a request.
void poll_fault_sweep(run::session& m) {
  m.sched.request_screen = screens::page_id::status;
  m.sched.poll_outstanding = true;
  const int step = ++m.polls.fault_read_step;
  // Switch unit first, then unit B, then unit A; a silent device is skipped.
  struct sweep_step {
    int unit;
    request type;
  };
  static constexpr sweep_step sweep[] = {
      {switch_unit, request::switch_pacfs}, {unit_b, request::unit_b_pacfs}, {unit_a, request::unit_a_pacfs}};
  if (step >= 1 && step <= 3) {
    const sweep_step& s = sweep[step - 1];
    if (!m.devices.units[static_cast<std::size_t>(s.unit)].no_comm) {
      m.sched.polled_unit = s.unit;
      run::send_request(m, s.type);
      return;
    }
  } else {
    // Without redundancy the counter rests at 2: the next sweep's first increment gives 3, which
    // picks index 2, unit A, and passes over the switch unit and unit B.
    m.polls.fault_read_step = m.redundant() ? 0 : 2;
    m.polls.clear_faults_request = false;
  }
  // Reached when the device was silent or the sweep has ended: no request went out, so no answer
  // is awaited.
  m.sched.poll_outstanding = false;
}

void poll_pacos_reread(run::session& m) {
  // A stop request cut the wait short; the main loop ends the program next.
  polling::wait_half_seconds(m.sched, run::beat_of(m), m.screen(), 2, m.polls.reread_blink_tick);
  m.sched.request_screen = screens::page_id::status;
  m.sched.poll_outstanding = true;
  // 1 means unit A and any other value unit B; the request is reset to 0 once sent.
  const bool unit_a_wanted = m.polls.pacos_reread == 1;
  m.sched.polled_unit = unit_a_wanted ? unit_a : unit_b;
  run::send_request(m, unit_a_wanted ? request::unit_a_pacos : request::unit_b_pacos);
  m.polls.pacos_reread = 0;
}

}  // namespace tarvok::pages
