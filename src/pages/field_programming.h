// Enter on an edited field: the field's new value goes to its device as one
// command; the answer is taken by the command's road and shown at the field.
#pragma once

#include "run/page_parts.h"

namespace tarvok::pages {

// After merge_edit and commit_edit: programs the selected field, or starts the
// search its "Acquire Comm?" YES asks for. While the frame is out no key is
// read, so nothing changes the edit before its answer is taken.
void program_selected_field(const run::page_parts& p);
// What the audit trail could not record is not done: the edit ends and row 25 says why.
void refuse_unrecorded(const run::page_parts& p);

}  // namespace tarvok::pages
