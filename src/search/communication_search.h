// Finding a device whose address, baud rate or parity the operator does not
// know. "Acquire Comm?" set to "YES" and Enter start one of these in place of
// a programming command; each runs to its end (polling and keys wait), ends
// the edit itself and leaves a key pressed meanwhile for the dispatcher.
#pragma once

#include "search/search_context.h"

namespace tarvok::search {

// Single configuration: probes every address at every rate with "PS_" until
// the transceiver answers; its address, rate and parity then become unit A's
// fields, the configuration in memory and the PC port's settings.
void acquire_transceiver(const search_context& c);
// Redundant configuration: the same probing with "DLS_" for the switch unit,
// then its operating status for the addresses of units A and B.
void acquire_switch_unit(const search_context& c);
// Redundant configuration: asks the switch unit to find unit A or unit B
// (`POLL_A`, `POLL_B`) and shows what it reports; the PC port stays as it is.
void acquire_through_switch(const search_context& c, int unit);

// How long the switch unit is given to find a unit before the search says
// "FAILED": its own search tries the unit's 21 line settings, each for at
// most one probe answer time (2.5 s), about 53 s; a minute covers that.
inline constexpr int switch_search_bound_seconds = 60;

}  // namespace tarvok::search
