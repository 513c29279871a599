// Moving the selection between the selectable fields of a device page, and
// the text cursor within the selected field. The terminal's own cursor
// follows the text position, so it always stands where these leave it.
#pragma once

#include <vector>

#include "input/field_context.h"

namespace tarvok::input {

struct field_ref {
  int unit;
  int field;
  bool operator==(const field_ref&) const = default;
};

// The table's settable fields in ring order: unit by unit (only unit A in
// the single configuration), each unit's in the table's order.
std::vector<field_ref> field_ring(state::device_state& devices, state::field_table table, bool redundant);

// Up and Down: the previous or next field of the ring, the cursor on its
// first character, `edit_column` 1. The caller loads the field.
void previous_field(const field_context& c);
void next_field(const field_context& c);
// Home: the ring's first field (the switch unit's field 0, or unit A's).
void select_first_field(const field_context& c);
// Tab: field 0 of the next unit that has fields on the page.
void select_next_unit(const field_context& c);

// Within the field; the text of `edit_buffer` stays as it is.
void cursor_left(const field_context& c);
void cursor_right(const field_context& c);
// The cursor on the selected field's first character, `edit_column` 1.
void goto_field_start(const field_context& c);

}  // namespace tarvok::input
