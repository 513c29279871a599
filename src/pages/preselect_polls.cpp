#include "pages/preselect_polls.h"

#include "pages/poll_turn.h"
#include "run/monitor.h"

namespace tarvok::pages {
namespace {

void poll_preselect_unit(run::monitor& m, int unit) {
  const link::unit_requests& r = link::requests_of_unit(unit);
  poll_turn turn(m, unit);
  const int step = turn.advance_preselect();
  turn.open(run::page_id::preselect);
  turn.send(step == 1 ? r.et : r.sel);
  turn.end_turn();
}

}  // namespace

void poll_preselect_unit_a(run::monitor& m) { poll_preselect_unit(m, state::unit_a); }
void poll_preselect_unit_b(run::monitor& m) { poll_preselect_unit(m, state::unit_b); }

}  // namespace tarvok::pages
