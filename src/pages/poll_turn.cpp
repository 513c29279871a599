/*
 * Carries one unit's turn in the polling: it advances the unit's step, opens the turn, sends a
 * request or holds back, and passes the turn on through the polled marks. Opening sets
 * poll_outstanding before anything is sent, and the destructor takes it back if no request
 * followed.
 */
#include "pages/poll_turn.h"

#include "run/exchange.h"
#include "run/monitor.h"

namespace tarvok::pages {
namespace {

// The unit after the last is unit 0.
int next_device(int unit) { return (unit + 1) % state::unit_count; }

}  // namespace

poll_turn::~poll_turn() {
  if (opened_ && !sent_) m_.sched.poll_outstanding = false;
}

// Step 1 comes once and the rest repeat: with a length of 4 the steps run 1, 2, 3, 4, 2, 3. A unit
// without communication stays at step 1.
int poll_turn::advance(int sequence_length) {
  int& step = m_.polls.poll_step[static_cast<std::size_t>(unit_)];
  if (no_comm()) step = 1;
  else if (step == sequence_length) step = 2;
  else ++step;
  return step;
}

int poll_turn::advance_preselect() { return m_.polls.poll_step[static_cast<std::size_t>(unit_)] = no_comm() ? 1 : 2; }

void poll_turn::open(run::page_id page) {
  m_.sched.request_screen = page;
  m_.sched.poll_outstanding = true;
  opened_ = true;
}

void poll_turn::send(link::request type) {
  run::send_request(m_, type);
  sent_ = true;
}

void poll_turn::send_unless_held(link::request type) {
  // Back to 1, so the next advance goes to step 2 if the unit communicates and the sequence is
  // longer than 1.
  if (held()) m_.polls.poll_step[static_cast<std::size_t>(unit_)] = 1;
  else send(type);
}

void poll_turn::send_once(bool& pending, link::request type) {
  if (pending) send(type);
}

void poll_turn::send_first_equipment_query(link::request type) {
  send(type);
  if (m_.polls.first_cycle) {
    m_.polls.first_cycle = false;
    // On the first cycle only the next unit's mark is cleared; this unit's own mark is not set, as
    // end_turn would do.
    m_.sched.polled[static_cast<std::size_t>(next_device(unit_))] = false;
  } else {
    end_turn();
  }
}

void poll_turn::end_turn() {
  m_.sched.polled[static_cast<std::size_t>(unit_)] = true;
  m_.sched.polled[static_cast<std::size_t>(next_device(unit_))] = false;
}

void poll_turn::end_held_turn() {
  m_.polls.poll_step[static_cast<std::size_t>(unit_)] = 1;
  end_turn();
}

bool poll_turn::held() const { return m_.polls.edit_hold[static_cast<std::size_t>(unit_)]; }

bool poll_turn::no_comm() const { return m_.devices.units[static_cast<std::size_t>(unit_)].no_comm; }

}  // namespace tarvok::pages
