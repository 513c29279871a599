// The pre-select page's rotation: ET_ while a transceiver is silent, SEL_
// otherwise; the switch unit has no turn on this page.
#pragma once

namespace tarvok::run {
struct session;
}

namespace tarvok::pages {

void poll_preselect_unit_a(run::session& m);
void poll_preselect_unit_b(run::session& m);

}  // namespace tarvok::pages
