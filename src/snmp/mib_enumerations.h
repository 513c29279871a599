// The numbers of TARVOK-MIB's enumerations for what the view says in words.
#pragma once

#include <cstdint>
#include <string_view>

#include "view/installation_view.h"

namespace tarvok::snmp {

// TarvokMeaning: value(1), notRead(2), notAvailable(3), ok(4), fault(5), cleared(6).
std::int64_t meaning_number(view::meaning m);
// tarvokFieldPage: status(1), preselect(2), commUtil(3).
std::int64_t page_number(view::page p);
// tarvokPollingPause: none(1), edit(2), terminalMode(3), search(4), portLost(5).
std::int64_t pause_number(view::pause_reason r);
// tarvokParity: even(1), odd(2), none(3); unknown(4) for anything else.
std::int64_t parity_number(std::string_view parity);
// tarvokPathUnit: unknown(1), unitA(2), unitB(3).
std::int64_t path_unit_number(std::string_view unit);
// tarvokPathMode: unknown(1), automatic(2), manual(3).
std::int64_t path_mode_number(std::string_view mode);

}  // namespace tarvok::snmp
