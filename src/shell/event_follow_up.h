// What follows from the view's new events beyond the faces: a path the switch
// unit moved by itself (in AUTO) goes into the audit trail like a command; a
// service's log hears every audited action.
#pragma once

#include <cstdint>

#include "run/session.h"

namespace tarvok::shell {

// The events after `since`.
void follow_up_events(run::session& m, std::uint64_t since);

}  // namespace tarvok::shell
