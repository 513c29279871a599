#include "pages/comm_polls.h"

#include "pages/poll_turn.h"
#include "run/monitor.h"

namespace tarvok::pages {
namespace {

using link::request;

void poll_comm_unit(run::monitor& m, int unit) {
  const link::unit_requests& r = link::requests_of_unit(unit);
  poll_turn turn(m, unit);
  const int step = turn.advance(10);
  turn.open(run::page_id::comm_util);
  if (step == 1) {
    turn.send_first_equipment_query(r.et);
  } else if (step <= 9) {
    turn.send_unless_held(r.comm[static_cast<std::size_t>(step - 2)]);
  } else if (turn.held()) {
    turn.end_held_turn();
  } else {
    turn.send(r.xfe);
    turn.end_turn();
  }
}

}  // namespace

void poll_comm_switch(run::monitor& m) {
  poll_turn turn(m, state::switch_unit);
  const int step = turn.advance(5);
  turn.open(run::page_id::comm_util);
  static constexpr request settings[] = {request::switch_asr, request::switch_br, request::switch_ps};
  if (step == 1) {
    turn.send_first_equipment_query(request::switch_et);
  } else if (step <= 4) {
    turn.send_unless_held(settings[step - 2]);
  } else if (turn.held()) {
    turn.end_held_turn();
  } else {
    turn.send(request::switch_lm);
    turn.end_turn();
  }
}

void poll_comm_unit_a(run::monitor& m) { poll_comm_unit(m, state::unit_a); }
void poll_comm_unit_b(run::monitor& m) { poll_comm_unit(m, state::unit_b); }

}  // namespace tarvok::pages
