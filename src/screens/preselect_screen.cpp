/*
 * Draws the pre-select page and keeps its values up to date. Building the page puts down frame,
 * headings and labels once, then hands over to the same routine that refreshes a transceiver
 * later; it draws just the entries whose shown flag is off, so a full build and a small update
 * share one path. Rows, columns, labels and texts come from the entries in device_state, while
 * headings and strokes have fixed places here. Unit B's half is drawn in the redundant
 * configuration only.
 */
#include "screens/preselect_screen.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "screens/field_drawing.h"
#include "screens/page_parts.h"
#include "state/field_tables.h"

namespace tarvok::screens {
namespace {

constexpr int preselect_count = 3;
// Label columns are counted back from the value: "PROG/CLR = " has 11 characters, so a label in
// column 55 (432 / 8 + 1) belongs to a value in column 66.
constexpr int prog_clr_label_width = 11;
constexpr int label_width = 6;

constexpr std::array<placed_text, preselect_count> headings{{
    {4, 34, "PRE-SELECT #1"},
    {11, 34, "PRE-SELECT #2"},
    {18, 34, "PRE-SELECT #3"},
}};

// Under the "P" of each "PROG/CLR = ". Unit B's label starts at x = 432; a
// stroke from 431 would put a stray pixel in the blank cell before it.
constexpr std::array<stroke, preselect_count> unit_a_strokes{{{224, 231, 94}, {224, 231, 206}, {224, 231, 318}}};
// Each stroke lies 208 pixels, or 26 cells of 8, right of unit A's. The y values step by 112, the
// seven 16-pixel rows from one heading to the next: 94 + 112 = 206.
constexpr std::array<stroke, preselect_count> unit_b_strokes{{{432, 439, 94}, {432, 439, 206}, {432, 439, 318}}};

// Fields run on through a unit's pre-selects, six to each, so the remainder is the member: field 8
// is member 2 of the second pre-select.
bool is_prog_clr(int field) { return field % 6 == state::preselect_prog_clr; }

// UCF and DCF are blanked over their whole width, so that a shorter text
// ("N/A", an empty pre-select) leaves nothing of a nine-character one.
int blank_width(const state::field_entry& entry, int member) {
  switch (member) {
    case state::preselect_ucf:
    case state::preselect_dcf: return std::max(7, entry.max_len);
    case state::preselect_blank: return 3;
    default: return 4;
  }
}

void write_labels(platform::Screen& screen, const colour_set& colours, const state::preselect_row& row) {
  for (int field = 0; field < state::preselect_field_count; ++field) {
    const auto& entry = row[static_cast<std::size_t>(field)];
    const bool prog_clr = is_prog_clr(field);
    screen.set_text_colour(prog_clr ? colours.field_colour : colours.text_colour);
    write_at(screen, entry.row, entry.col - (prog_clr ? prog_clr_label_width : label_width), entry.label);
  }
}

void write_unit_labels(platform::Screen& screen, const colour_set& colours, bool redundant,
                       const state::device_state& devices) {
  const kept_text_position keep(screen);
  write_labels(screen, colours, devices.preselect_fields[state::unit_a]);
  draw_strokes(screen, colours.mark_colour, unit_a_strokes);
  if (!redundant) return;
  write_labels(screen, colours, devices.preselect_fields[state::unit_b]);
  draw_strokes(screen, colours.mark_colour, unit_b_strokes);
}

void write_headings(platform::Screen& screen, const colour_set& colours, bool redundant) {
  const kept_text_position keep(screen);
  screen.set_text_colour(colours.heading_colour);
  write_placed(screen, headings);
  // The table already holds unit A's columns, so unit B is shifted by the difference of the two
  // box offsets, not by its whole offset.
  if (redundant) write_placed(screen, headings, box_column_offsets[state::unit_b] - box_column_offsets[state::unit_a]);
  else write_not_in_use_notes(screen);
}

}  // namespace

void draw_unit_preselects(platform::Screen& screen, const colour_set& colours, state::device_state& devices,
                          int unit) {
  const kept_text_position keep(screen);
  // Entries and device state are read at the same index, so a value's colour follows the
  // transceiver it belongs to.
  const auto u = static_cast<std::size_t>(state::transceiver_row(unit));
  auto& row = devices.preselect_fields[u];
  const state::unit_state& device = devices.units[u];
  // The PROG/CLR texts all have their full width; they need no blank.
  for (int k = 1; k <= preselect_count; ++k) {
    auto& entry = row[static_cast<std::size_t>(state::preselect_field(k, state::preselect_prog_clr))];
    if (!entry.shown) write_value(screen, entry, 0, value_colour_of(device, colours, colours.field_colour));
  }
  for (int field = 0; field < state::preselect_field_count; ++field) {
    auto& entry = row[static_cast<std::size_t>(field)];
    if (entry.shown || is_prog_clr(field)) continue;
    write_value(screen, entry, blank_width(entry, field % 6),
                value_colour_of(device, colours, unavailable_or(colours, entry.value, colours.text_colour)));
  }
  // The colour is set outright, not restored; it ends as it was found only for a caller that had
  // text_colour in force.
  screen.set_text_colour(colours.text_colour);
}

selection show_preselect_screen(platform::Screen& screen, const colour_set& colours, const page_title& title,
                             bool redundant,
                                state::device_state& devices) {
  screen.set_text_colour(colours.text_colour);
  draw_page_frame(screen, colours, page::preselect, title, redundant, devices);
  write_headings(screen, colours, redundant);
  write_unit_labels(screen, colours, redundant, devices);
  draw_unit_preselects(screen, colours, devices, state::unit_a);
  if (redundant) draw_unit_preselects(screen, colours, devices, state::unit_b);
  // Entry 0 goes along with this selection, so the first pre-select's PROG/CLR field has to be
  // field 0 of the row.
  const selection first{state::unit_a, state::preselect_field(1, state::preselect_prog_clr)};
  return select_first(screen, colours, devices.preselect_fields[state::unit_a][0], first);
}

}  // namespace tarvok::screens
