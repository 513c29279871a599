/*
 * Keeps a device's place in its poll sequence and the scheduler's flags in step during one call. A
 * sender advances the step, opens the request, sends it and, on the last step, ends the turn. The
 * step lives in m.polls and outlasts the object, while opened_ and sent_ let the destructor
 * withdraw a request that was announced but not sent.
 */
#include "pages/sender_call.h"

#include "run/device_line.h"
#include "run/session.h"

namespace tarvok::pages {
namespace {

int next_device(int unit) { return (unit + 1) % state::unit_count; }

}  // namespace

sender_call::~sender_call() {
  if (opened_ && !sent_) m_.sched.poll_outstanding = false;
}

int sender_call::advance(int sequence_length) {
  int& step = m_.polls.poll_step[static_cast<std::size_t>(unit_)];
  if (no_comm()) step = 1;
  else if (step == sequence_length) step = 2;
  else ++step;
  return step;
}

int sender_call::advance_preselect() { return m_.polls.poll_step[static_cast<std::size_t>(unit_)] = no_comm() ? 1 : 2; }

void sender_call::open(screens::page_id page) {
  m_.sched.request_screen = page;
  m_.sched.poll_outstanding = true;
  opened_ = true;
}

void sender_call::send(link::request type) {
  run::send_request(m_, type);
  sent_ = true;
}

void sender_call::send_unless_held(link::request type) {
  // Step 1 is stored without sending its query: the next advance gives 2, so a device that answers
  // comes back to this same read until the hold ends.
  if (held()) m_.polls.poll_step[static_cast<std::size_t>(unit_)] = 1;
  else send(type);
}

void sender_call::send_once(bool& pending, link::request type) {
  if (pending) send(type);
}

void sender_call::send_first_equipment_query(link::request type) {
  send(type);
  if (m_.polls.first_cycle) {
    m_.polls.first_cycle = false;
    m_.sched.polled[static_cast<std::size_t>(next_device(unit_))] = false;
  } else {
    end_turn();
  }
}

void sender_call::end_turn() {
  m_.sched.polled[static_cast<std::size_t>(unit_)] = true;
  m_.sched.polled[static_cast<std::size_t>(next_device(unit_))] = false;
}

void sender_call::end_held_turn() {
  m_.polls.poll_step[static_cast<std::size_t>(unit_)] = 1;
  end_turn();
}

bool sender_call::held() const { return m_.edit.edit_hold[static_cast<std::size_t>(unit_)]; }

bool sender_call::no_comm() const { return m_.devices.units[static_cast<std::size_t>(unit_)].no_comm; }

}  // namespace tarvok::pages
