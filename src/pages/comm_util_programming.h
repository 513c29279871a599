// Programming the comm/util page's fields: the command each field sends, and
// what an accepted answer changes besides the field (the PC's side of the
// line, the address it calls the installation by, the lock).
#pragma once

#include <string>

#include "run/page.h"

namespace tarvok::pages {

// Appends the selected field's command to the frame begun for its unit;
// false when no frame is to go out.
bool program_comm_field(run::session& m);
// Judges the answer value of a comm/util command, with its side effects.
route::answer_verdict take_comm_answer(run::session& m, std::string& value);

}  // namespace tarvok::pages
