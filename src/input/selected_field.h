// The field the operator has selected on the page shown, and its edit buffers.
#pragma once

#include "input/field_context.h"
#include "state/field_entry.h"

namespace tarvok::input {

// The selected field of the page shown, or null on a page without fields.
state::field_entry* selected_field_entry(const field_context& c);
// The selected field's value into `saved_value` (on a page with fields), then
// `saved_value` into `edit_buffer` and `restore_value`; `edit_ptr` at the start.
void load_selected_field(const field_context& c);

}  // namespace tarvok::input
