// Moving the selection between the selectable fields of a device page, and
// the text cursor within the selected field. The terminal's own cursor
// follows the text position, so it always stands where these leave it.
#pragma once

#include <vector>

namespace tarvok::run {
struct monitor;
}

namespace tarvok::input {

struct field_ref {
  int unit;
  int field;
  bool operator==(const field_ref&) const = default;
};

// The page's selectable fields in ring order: unit by unit (only unit A in
// the single configuration), each unit's fields in steps of the page's step.
std::vector<field_ref> field_ring(const run::monitor& m);

// Up and Down: the previous or next field of the ring, the cursor on its
// first character, `edit_column` 1. The caller loads the field.
void previous_field(run::monitor& m);
void next_field(run::monitor& m);
// Home: the ring's first field (the switch unit's field 0, or unit A's).
void select_first_field(run::monitor& m);
// Tab: field 0 of the next unit that has fields on the page.
void select_next_unit(run::monitor& m);

// Within the field; the text of `edit_buffer` stays as it is.
void cursor_left(run::monitor& m);
void cursor_right(run::monitor& m);
// The cursor on the selected field's first character, `edit_column` 1.
void goto_field_start(run::monitor& m);

}  // namespace tarvok::input
