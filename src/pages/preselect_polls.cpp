/*
 * Each call sends one query to one transceiver and ends its turn at once; advance_preselect sets
 * the step afresh, so the no_comm flag alone picks ET_ or SEL_.
 */
#include "pages/preselect_polls.h"

#include "pages/sender_call.h"
#include "run/session.h"

namespace tarvok::pages {
namespace {

void poll_preselect_unit(run::session& m, int unit) {
  sender_call turn(m, unit);
  const int step = turn.advance_preselect();
  turn.open(screens::page_id::preselect);
  turn.send(link::request_of(unit, step == 1 ? "ET" : "SEL"));
  turn.end_turn();
}

}  // namespace

void poll_preselect_unit_a(run::session& m) { poll_preselect_unit(m, state::unit_a); }
void poll_preselect_unit_b(run::session& m) { poll_preselect_unit(m, state::unit_b); }

}  // namespace tarvok::pages
