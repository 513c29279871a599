// Enter on an edited field: the field's new value goes to its device in one
// command frame. The page shown appends the command (its `program`); the
// answer is judged by the programming-answer route.
#pragma once

namespace tarvok::run {
struct session;
}

namespace tarvok::pages {

// After merge_edit and commit_edit: begins the frame for the selected unit,
// lets the page append its command, and sends it. While the frame is out no
// key is read, so nothing changes the edit before its answer is judged.
void program_selected_field(run::session& m);

}  // namespace tarvok::pages
