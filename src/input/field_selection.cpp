/*
 * Moves between fields build the list of settable fields anew, choose a target from it and store
 * that in `pos`. Moves inside a field set `edit_column`, `edit_ptr` and the screen position
 * together. A change of field resets only the column and the screen position, so `edit_ptr` and
 * the buffers still belong to the old field until the caller runs `load_selected_field`.
 */
#include "input/field_selection.h"

#include <algorithm>

#include "input/selected_field.h"
#include "state/field_entry.h"
#include "state/field_tables.h"

namespace tarvok::input {
namespace {

// `pos` is set first because `goto_field_start` looks up the row and column of the field selected
// there.
void select(const field_context& c, field_ref to) {
  c.pos.selected_unit = to.unit;
  c.pos.selected_field = to.field;
  goto_field_start(c);
}

// Steps `by` places round the ring from the selected field; from a field
// outside the ring it starts at the ring's first field.
void move_in_ring(const field_context& c, int by) {
  const std::vector<field_ref> ring = field_ring(c.devices, c.table, c.redundant);
  if (ring.empty()) return;
  const field_ref now{c.pos.selected_unit, c.pos.selected_field};
  const auto at = std::find(ring.begin(), ring.end(), now);
  if (at == ring.end()) {
    select(c, ring.front());
    return;
  }
  const auto size = static_cast<long>(ring.size());
  // Adding `size` keeps the remainder from going negative: in a ring of 5, one step back from
  // index 0 gives (0 - 1 + 5) % 5 = 4.
  const long index = ((at - ring.begin()) + by + size) % size;
  select(c, ring[static_cast<std::size_t>(index)]);
}

int width(const field_context& c) {
  const state::field_entry* entry = selected_field_entry(c);
  return entry != nullptr ? entry->max_len : 0;
}

void cursor_to_column(const field_context& c, int edit_column) {
  const state::field_entry* entry = selected_field_entry(c);
  if (entry == nullptr) return;
  c.edit.edit_column = edit_column;
  c.edit.edit_ptr = static_cast<std::size_t>(edit_column - 1);
  c.screen.set_text_position(entry->row, entry->col + edit_column - 1);
}

}  // namespace

std::vector<field_ref> field_ring(state::device_state& devices, state::field_table table, bool redundant) {
  std::vector<field_ref> ring;
  for (int unit = 0; unit < state::unit_count; ++unit) {
    if (!redundant && unit != state::unit_a) continue;
    for (int field = 0;; ++field) {
      const state::field_entry* entry = state::field_at(devices, table, unit, field);
      if (entry == nullptr) break;
      if (entry->settable) ring.push_back({unit, field});
    }
  }
  return ring;
}

void previous_field(const field_context& c) { move_in_ring(c, -1); }
void next_field(const field_context& c) { move_in_ring(c, +1); }

void select_first_field(const field_context& c) {
  const std::vector<field_ref> ring = field_ring(c.devices, c.table, c.redundant);
  if (!ring.empty()) select(c, ring.front());
}

void select_next_unit(const field_context& c) {
  const std::vector<field_ref> ring = field_ring(c.devices, c.table, c.redundant);
  if (ring.empty()) return;
  // The units of the ring in order, each at its field 0.
  std::vector<field_ref> heads;
  for (const field_ref& f : ring) {
    // Comparing with the last head is enough, as the ring keeps each unit's fields together.
    if (heads.empty() || heads.back().unit != f.unit) heads.push_back({f.unit, 0});
  }
  // With heads for units 0 and 2, Tab from unit 0 goes to 2; from 2 no higher unit is found and it
  // wraps to 0.
  const auto after = std::find_if(heads.begin(), heads.end(), [&](const field_ref& h) { return h.unit > c.pos.selected_unit; });
  select(c, after != heads.end() ? *after : heads.front());
}

void cursor_right(const field_context& c) {
  const int w = width(c);
  if (w <= 0) return;
  // The cursor may stand one place behind the last character, where typing replaces that
  // character: a width of 4 runs from 1 to 5, then back to 1.
  cursor_to_column(c, c.edit.edit_column <= w ? c.edit.edit_column + 1 : 1);
}

void cursor_left(const field_context& c) {
  const int w = width(c);
  if (w <= 0) return;
  // Going left from column 1 lands on the last character, not on the place behind it.
  cursor_to_column(c, c.edit.edit_column != 1 ? c.edit.edit_column - 1 : w);
}

void goto_field_start(const field_context& c) {
  const state::field_entry* entry = selected_field_entry(c);
  if (entry != nullptr) c.screen.set_text_position(entry->row, entry->col);
  c.edit.edit_column = 1;
}

}  // namespace tarvok::input
