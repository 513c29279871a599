/*
 * Decides which query a device gets next. A poll_turn lives for one call: it moves the device's
 * stored step on, opens a request for the screen and sends by number through send_request if the
 * step calls for it. Steps are kept in m.polls.poll_step between calls, and m.sched.polled passes
 * the turn from device to device. While no_comm is set a sequence stays at its ET_ step; the
 * reading queries follow once it is clear. The fault sweep and the PACOS_ re-read work without a
 * poll_turn and set the scheduling fields themselves.
 */
#include "link/poll_senders.h"

#include <array>

#include "link/poll_commands.h"
#include "screens/page_frame.h"
#include "shell/half_seconds.h"
#include "shell/monitor.h"

namespace tarvok::link {
namespace {

using state::switch_unit;
using state::unit_a;
using state::unit_b;

int next_device(int unit) { return (unit + 1) % state::unit_count; }

// One call of a device's sender: advances its step, sends at most one query
// and hands the turn on when the sequence is complete.
class poll_turn {
 public:
  poll_turn(shell::monitor& m, int unit) : m_(m), unit_(unit) {}

  // Runs on leaving the poll function, whichever step was taken. Without open() it changes
  // nothing, so the duplicate address exit leaves poll_outstanding as it found it.
  ~poll_turn() {
    // A call that sent nothing leaves no request outstanding, so the keyboard
    // is not shut out while nothing is awaited.
    if (opened_ && !sent_) m_.sched.poll_outstanding = false;
  }

  // Moves the stored step on and returns it. With length 6 a device that communicates goes 1, 2,
  // 3, 4, 5, 6 and then back to 2, because step 1 is the ET_ query for a device that is not
  // communicating.
  int advance(int sequence_length) {
    int& step = m_.polls.poll_step[unit_];
    if (no_comm()) step = 1;
    else if (step == sequence_length) step = 2;
    else ++step;
    return step;
  }

  // There is no sequence to walk here: the step is 1 (ET_) while no_comm is set and 2 (SEL_)
  // otherwise.
  int advance_preselect() { return m_.polls.poll_step[unit_] = no_comm() ? 1 : 2; }

  void open(int screen) {
    m_.sched.request_screen = screen;
    m_.sched.poll_outstanding = true;
    opened_ = true;
  }

  void send(int request_type) {
    send_request(m_, request_type);
    sent_ = true;
  }

  bool held() const { return m_.polls.edit_hold[unit_]; }

  // Reads nothing of a device whose field is being edited: its sequence starts again.
  void send_unless_held(int request_type) {
    // The stored 1 makes the next call arrive at step 2 again if the device communicates, so the
    // reading restarts from its first query after the edit.
    if (held()) m_.polls.poll_step[unit_] = 1;
    else send(request_type);
  }

  void send_once(bool& pending, int request_type) {
    if (pending) send(request_type);
  }

  void end_turn() {
    // The device is marked as done and its successor as due. The order is switch unit, unit A,
    // unit B and round to the switch unit.
    m_.sched.polled[unit_] = true;
    m_.sched.polled[next_device(unit_)] = false;
  }

  // The first ET_ of the run does not end the device's turn; it only opens the next one's.
  void send_first_equipment_query(int request_type) {
    send(request_type);
    // first_cycle is shared by the sequences that come through here, so the first of them to send
    // ET_ uses it up for the others.
    if (m_.polls.first_cycle) {
      m_.polls.first_cycle = false;
      m_.sched.polled[next_device(unit_)] = false;
    } else {
      end_turn();
    }
  }

  bool no_comm() const { return m_.devices.units[unit_].no_comm; }
  shell::monitor& m() { return m_; }

 private:
  shell::monitor& m_;
  int unit_;
  bool opened_ = false;
  bool sent_ = false;
};

struct unit_requests {
  int et, pacos, pacms, pacfs, lm, pgm, sel;
  std::array<int, 8> comm;  // AS, BR, PS, LM, RFJ, RSW, LFE, LPE
  int xfe;
};

// The comm list is in sending order, not number order: RSW_ (80 or 81) goes out before LFE_ and
// LPE_.
constexpr unit_requests unit_a_requests{5, 6, 7, 8, 38, 50, 21, {35, 36, 37, 38, 39, 80, 40, 70}, 60};
constexpr unit_requests unit_b_requests{9, 10, 11, 12, 44, 51, 22, {41, 42, 43, 44, 45, 81, 46, 71}, 61};

// Two units at one address cannot be told apart: neither is polled.
bool duplicate_address(shell::monitor& m, int unit) {
  const auto& address = [&](int u) -> const std::string& { return m.devices.comm_fields[u][0].value; };
  const int other = unit == unit_a ? unit_b : unit_a;
  // The switch unit's address counts as well. In that case the unit is held back while the switch
  // unit is still polled, since poll_status_switch makes no such check.
  if (address(unit) != address(switch_unit) && address(unit) != address(other)) return false;
  screens::write_status_alert(m.screen(), m.colours, unit, "Duplicate Address");
  return true;
}

void poll_status_unit(shell::monitor& m, int unit, const unit_requests& r) {
  poll_turn turn(m, unit);
  if (duplicate_address(m, unit)) {
    // With no_comm set, the unit's sequence starts from ET_ when the addresses differ again. The
    // turn is still ended, or the rotation would stop at this unit.
    m.devices.units[unit].no_comm = true;
    turn.end_turn();
    return;
  }
  const int step = turn.advance(6);
  turn.open(shell::status_screen);
  // One flag covers both LM_ and PGM_, so it is cleared at step 5 and not at step 4, where
  // clearing it would suppress PGM_. Once it is clear, steps 4 and 5 pass without sending.
  bool& once = m.polls.once_pending[unit];
  switch (step) {
    case 1: turn.send(r.et); turn.end_turn(); break;
    case 2: turn.send_unless_held(r.pacos); break;
    case 3: turn.send(r.pacms); break;
    case 4: turn.send_once(once, r.lm); break;
    case 5: turn.send_once(once, r.pgm); once = false; break;
    case 6: turn.send(r.pacfs); turn.end_turn(); break;
  }
}

void poll_preselect_unit(shell::monitor& m, int unit, const unit_requests& r) {
  poll_turn turn(m, unit);
  const int step = turn.advance_preselect();
  turn.open(shell::preselect_screen);
  turn.send(step == 1 ? r.et : r.sel);
  turn.end_turn();
}

void poll_comm_unit(shell::monitor& m, int unit, const unit_requests& r) {
  poll_turn turn(m, unit);
  const int step = turn.advance(10);
  turn.open(shell::comm_screen);
  if (step == 1) {
    turn.send_first_equipment_query(r.et);
  } else if (step <= 9) {
    // Steps 2 to 9 map to entries 0 to 7: step 7 reads entry 5, which is request 80 (RSW_) for
    // unit A.
    turn.send_unless_held(r.comm[step - 2]);
  } else if (turn.held()) {
    // An edit at the last step skips XFE_ but still ends the turn, and the stored 1 lets the next
    // turn begin again at step 2.
    m.polls.poll_step[unit] = 1;
    turn.end_turn();
  } else {
    turn.send(r.xfe);
    turn.end_turn();
  }
}

}  // namespace

void poll_status_switch(shell::monitor& m) {
  poll_turn turn(m, switch_unit);
  const int step = turn.advance(5);
  turn.open(shell::status_screen);
  switch (step) {
    case 1: turn.send_first_equipment_query(1); break;
    case 2: turn.send_unless_held(2); break;
    case 3: turn.send(3); break;
    case 4: turn.send_once(m.polls.switch_lm_pending, 34); m.polls.switch_lm_pending = false; break;
    case 5: turn.send(4); turn.end_turn(); break;
  }
}

void poll_status_unit_a(shell::monitor& m) { poll_status_unit(m, unit_a, unit_a_requests); }
void poll_status_unit_b(shell::monitor& m) { poll_status_unit(m, unit_b, unit_b_requests); }
void poll_preselect_unit_a(shell::monitor& m) { poll_preselect_unit(m, unit_a, unit_a_requests); }
void poll_preselect_unit_b(shell::monitor& m) { poll_preselect_unit(m, unit_b, unit_b_requests); }
void poll_comm_unit_a(shell::monitor& m) { poll_comm_unit(m, unit_a, unit_a_requests); }
void poll_comm_unit_b(shell::monitor& m) { poll_comm_unit(m, unit_b, unit_b_requests); }

void poll_comm_switch(shell::monitor& m) {
  poll_turn turn(m, switch_unit);
  const int step = turn.advance(5);
  turn.open(shell::comm_screen);
  static constexpr int settings[] = {31, 32, 33};  // ASR, BR, PS
  if (step == 1) {
    turn.send_first_equipment_query(1);
  } else if (step <= 4) {
    turn.send_unless_held(settings[step - 2]);
  } else if (turn.held()) {
    m.polls.poll_step[switch_unit] = 1;
    turn.end_turn();
  } else {
    turn.send(34);
    turn.end_turn();
  }
}

void poll_fault_sweep(shell::monitor& m) {
  m.sched.request_screen = shell::status_screen;
  m.sched.poll_outstanding = true;
  // Incremented before use, so a full sweep takes four calls: steps 1 to 3 handle one device each
  // and step 4 closes the sweep. A skipped device still uses up its call.
  const int step = ++m.polls.fault_read_step;
  // Switch unit first, then unit B, then unit A; a silent device is skipped.
  static constexpr int sweep_unit[] = {0, switch_unit, unit_b, unit_a};
  static constexpr int sweep_request[] = {0, 4, 12, 8};
  if (step >= 1 && step <= 3) {
    const int unit = sweep_unit[step];
    if (!m.devices.units[unit].no_comm) {
      m.sched.polled_unit = unit;
      send_request(m, sweep_request[step]);
      return;
    }
  } else {
    // Sets where the next sweep begins. From 0 it starts at step 1 with the switch unit; from 2 it
    // starts at step 3, so without redundancy unit A alone is read.
    m.polls.fault_read_step = m.redundant() ? 0 : 2;
    m.polls.clear_faults_request = false;
  }
  m.sched.poll_outstanding = false;
}

void poll_pacos_reread(shell::monitor& m) {
  shell::wait_half_seconds(m, 2, m.polls.reread_blink_tick);
  m.sched.request_screen = shell::status_screen;
  m.sched.poll_outstanding = true;
  // 1 stands for unit A and anything else is taken as unit B, so a call with pacos_reread at 0
  // would query unit B. The value is set back to 0 below.
  const bool unit_a_wanted = m.polls.pacos_reread == 1;
  m.sched.polled_unit = unit_a_wanted ? unit_a : unit_b;
  send_request(m, unit_a_wanted ? 6 : 10);
  m.polls.pacos_reread = 0;
}

// A stored 1 leads to step 2 on the next call for a device that communicates; one with no_comm set
// is asked ET_ first.
void restart_poll_sequences(shell::monitor& m) { m.polls.poll_step = {1, 1, 1}; }

}  // namespace tarvok::link
