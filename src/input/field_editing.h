// The selected field and its edit buffers.
#pragma once

namespace tarvok::shell {
struct monitor;
}
namespace tarvok::state {
struct field_entry;
}

namespace tarvok::input {

// The selected field of the screen shown (status, pre-select, comm/util), or
// null on the other screens.
state::field_entry* selected_field_entry(shell::monitor& m);
// The selected field's value into `saved_value`, `edit_buffer` and `restore_value`.
void load_selected_field(shell::monitor& m);
void begin_edit(shell::monitor& m);
void end_edit(shell::monitor& m);
// Every entry of the shown screen's table is drawn again.
void reset_shown_flags(shell::monitor& m);
// F6: the fault indicators forget their latches, and the status screen is drawn again.
void clear_fault_latches(shell::monitor& m);

}  // namespace tarvok::input
