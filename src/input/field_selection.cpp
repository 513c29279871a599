#include "input/field_selection.h"

#include <algorithm>

#include "run/monitor.h"
#include "run/selected_field.h"
#include "state/field_entry.h"

namespace tarvok::input {
namespace {

bool unit_in_use(const run::monitor& m, int unit) { return m.redundant() || unit == state::unit_a; }

void select(run::monitor& m, field_ref to) {
  m.pos.selected_unit = to.unit;
  m.pos.selected_field = to.field;
  goto_field_start(m);
}

// Steps `by` places round the ring from the selected field; from a field
// outside the ring it starts at the ring's first field.
void move_in_ring(run::monitor& m, int by) {
  const std::vector<field_ref> ring = field_ring(m);
  if (ring.empty()) return;
  const field_ref now{m.pos.selected_unit, m.pos.selected_field};
  const auto at = std::find(ring.begin(), ring.end(), now);
  if (at == ring.end()) {
    select(m, ring.front());
    return;
  }
  const auto size = static_cast<long>(ring.size());
  const long index = ((at - ring.begin()) + by + size) % size;
  select(m, ring[static_cast<std::size_t>(index)]);
}

int width(run::monitor& m) {
  const state::field_entry* entry = run::selected_field_entry(m);
  return entry != nullptr ? entry->max_len : 0;
}

void cursor_to_column(run::monitor& m, int edit_column) {
  const state::field_entry* entry = run::selected_field_entry(m);
  if (entry == nullptr) return;
  m.edit.edit_column = edit_column;
  m.edit.edit_ptr = static_cast<std::size_t>(edit_column - 1);
  m.screen().set_text_position(entry->row, entry->col + edit_column - 1);
}

}  // namespace

std::vector<field_ref> field_ring(const run::monitor& m) {
  std::vector<field_ref> ring;
  const run::page_description* page = run::page_shown(m);
  if (page == nullptr) return ring;
  for (int unit = 0; unit < state::unit_count; ++unit) {
    if (!unit_in_use(m, unit)) continue;
    const int count = page->fields.count[static_cast<std::size_t>(unit)];
    for (int i = 0; i < count; ++i) ring.push_back({unit, i * page->fields.step});
  }
  return ring;
}

void previous_field(run::monitor& m) { move_in_ring(m, -1); }
void next_field(run::monitor& m) { move_in_ring(m, +1); }

void select_first_field(run::monitor& m) {
  const std::vector<field_ref> ring = field_ring(m);
  if (!ring.empty()) select(m, ring.front());
}

void select_next_unit(run::monitor& m) {
  const std::vector<field_ref> ring = field_ring(m);
  if (ring.empty()) return;
  // The units of the ring in order, each at its field 0.
  std::vector<field_ref> heads;
  for (const field_ref& f : ring) {
    if (heads.empty() || heads.back().unit != f.unit) heads.push_back({f.unit, 0});
  }
  const auto after = std::find_if(heads.begin(), heads.end(), [&](const field_ref& h) { return h.unit > m.pos.selected_unit; });
  select(m, after != heads.end() ? *after : heads.front());
}

void cursor_right(run::monitor& m) {
  const int w = width(m);
  if (w <= 0) return;
  cursor_to_column(m, m.edit.edit_column <= w ? m.edit.edit_column + 1 : 1);
}

void cursor_left(run::monitor& m) {
  const int w = width(m);
  if (w <= 0) return;
  cursor_to_column(m, m.edit.edit_column != 1 ? m.edit.edit_column - 1 : w);
}

void goto_field_start(run::monitor& m) {
  const state::field_entry* entry = run::selected_field_entry(m);
  if (entry != nullptr) m.screen().set_text_position(entry->row, entry->col);
  m.edit.edit_column = 1;
}

}  // namespace tarvok::input
