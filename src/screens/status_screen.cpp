/*
 * Draws the status page and refreshes its columns. Two tables split the fields of the switch unit
 * and of a transceiver into groups that share blank width, colour rule and unit sign; one drawing
 * loop walks the table it is given and writes the entries whose shown flag is off. Building the
 * page draws the frame, headings, labels and strokes first and then runs that same loop, so the
 * refresh routines need a page that is already standing. The single configuration uses unit A's
 * box alone.
 */
#include "screens/status_screen.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "screens/field_drawing.h"
#include "screens/page_frame.h"
#include "screens/page_parts.h"
#include "state/field_tables.h"

namespace tarvok::screens {
namespace {

constexpr int label_width = 6;  // labels stand this far left of their values

// Which content tests choose a value's colour.
enum class content_rule { none, unavailable, fault_or_unavailable };
enum class unit_sign { none, volts, degrees };

// A run of consecutive fields that are drawn alike; first and last both belong to it.
struct value_group {
  int first;
  int last;
  int blank_width;
  bool selectable;  // field_colour rather than text_colour
  content_rule rule;
  unit_sign sign;
};

// The groups cover fields 0 to 19 without gap or overlap. A field left out would stay blank on the
// page, since draw_changed reaches entries only through the groups.
constexpr std::array<value_group, 3> switch_groups{{
    {0, 5, 4, true, content_rule::unavailable, unit_sign::none},
    {6, 9, 6, false, content_rule::none, unit_sign::volts},
    {10, 19, 3, false, content_rule::fault_or_unavailable, unit_sign::none},
}};

// The same number means another kind of field here: field 8 carries a volts sign on the switch
// unit but falls under the fault rule on a transceiver. A table must therefore go with the row of
// its own kind of device.
constexpr std::array<value_group, 3> transceiver_groups{{
    {0, 5, 6, true, content_rule::unavailable, unit_sign::none},
    {6, 7, 5, false, content_rule::unavailable, unit_sign::degrees},
    {8, 19, 3, false, content_rule::fault_or_unavailable, unit_sign::none},
}};

bool has(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

// The fault test comes first, so it wins over the unavailable colour. A capital F anywhere in the
// text counts, which matters when a new text is brought into a fault_or_unavailable group.
int value_colour(const value_group& group, std::string_view text, const colour_set& colours) {
  if (group.rule == content_rule::fault_or_unavailable && has(text, 'F')) return colours.fault_colour;
  const int own = group.selectable ? colours.field_colour : colours.text_colour;
  return group.rule != content_rule::none ? unavailable_or(colours, text, own) : own;
}

std::string_view sign_after(const value_group& group, std::string_view text) {
  switch (group.sign) {
    case unit_sign::volts: return " V";
    // A text with a slash, such as "N/A", gets two blanks in place of " C". They are as wide as
    // the sign, so the cells written after the value stay the same in number.
    case unit_sign::degrees: return has(text, '/') ? "  " : " C";
    default: return "";
  }
}

// A group's blank is narrower than a frequency (six cells for nine
// characters), so a shorter text would leave the old one's tail standing.
// Blanking at least the field's own width clears it, and no field reaches
// into its right-hand neighbour's label.
int blank_width(const value_group& group, const state::field_entry& entry) {
  return std::max(group.blank_width, entry.max_len);
}

void draw_entry(platform::Screen& screen, const colour_set& colours, const value_group& group,
                const state::unit_state& unit, state::field_entry& entry) {
  write_value(screen, entry, blank_width(group, entry),
              value_colour_of(unit, colours, value_colour(group, entry.value, colours)));
  // The sign goes out at the cursor, so it relies on write_value leaving the cursor right behind
  // the text; nothing may be written between the two calls.
  screen.out_text(sign_after(group, entry.value));
}

void draw_changed(platform::Screen& screen, const colour_set& colours, std::span<const value_group> groups,
                  const state::unit_state& unit, state::status_row& row) {
  const kept_text_position keep(screen);
  for (const auto& group : groups) {
    for (int field = group.first; field <= group.last; ++field) {
      auto& entry = row[static_cast<std::size_t>(field)];
      if (!entry.shown) draw_entry(screen, colours, group, unit, entry);
    }
  }
  // Each value may have set another colour, so text_colour is put in force at the end. It is not a
  // restore: a caller working in another colour has to set it again.
  screen.set_text_colour(colours.text_colour);
}

// The group headings of one unit box, with columns of the left box.
constexpr std::array<placed_text, 6> group_headings{{
    {4, 4, "OPERATING"},
    {5, 6, "STATUS"},
    {4, 19, "FAULT"},
    {5, 19, "STATUS"},
    {14, 3, "MAINTENANCE"},
    {15, 6, "STATUS"},
}};

void write_headings(platform::Screen& screen, bool redundant) {
  for (int unit = 0; unit < state::unit_count; ++unit) {
    if (!redundant && unit != state::unit_a) continue;
    // The table's columns are those of the left box; the unit's offset moves them into its own
    // box.
    write_placed(screen, group_headings, box_column_offsets[static_cast<std::size_t>(unit)]);
  }
  if (!redundant) write_not_in_use_notes(screen);
}

// Only the operating-status group is selectable; its labels stand out.
constexpr int selectable_fields = 6;

// The limit of six has to agree with the first group of both tables: field 5 is selectable and
// gets its label in field_colour, field 6 is not and gets text_colour.
void write_labels(platform::Screen& screen, const colour_set& colours, const state::status_row& row) {
  for (int field = 0; field < state::status_field_count; ++field) {
    const auto& entry = row[static_cast<std::size_t>(field)];
    screen.set_text_colour(field < selectable_fields ? colours.field_colour : colours.text_colour);
    write_at(screen, entry.row, entry.col - label_width, entry.label);
  }
}

// Marks under the letter that selects a choice: U and D on the switch unit,
// F(requency) and E on the transceivers.
constexpr std::array<stroke, 4> switch_strokes{{{24, 31, 110}, {24, 31, 126}, {24, 31, 142}, {24, 31, 158}}};
// Cells are 8 by 16 pixels, so x = 232 is column 30 and y = 126 lies in row 8, near its lower
// edge. Unit B's strokes are the same ones 208 pixels further right: 232 + 208 = 440.
constexpr std::array<stroke, 2> unit_a_strokes{{{232, 239, 126}, {224, 231, 190}}};
constexpr std::array<stroke, 2> unit_b_strokes{{{440, 447, 126}, {432, 439, 190}}};

// The spans point at constants that live as long as the program, so a caller may keep them. Any
// unit other than the switch unit and unit A gets unit B's strokes.
std::span<const stroke> strokes_of(int unit) {
  if (unit == state::switch_unit) return switch_strokes;
  if (unit == state::unit_a) return unit_a_strokes;
  return unit_b_strokes;
}

void write_unit_labels(platform::Screen& screen, const colour_set& colours, bool redundant,
                       const state::device_state& devices) {
  const kept_text_position keep(screen);
  for (int unit = 0; unit < state::unit_count; ++unit) {
    if (!redundant && unit != state::unit_a) continue;
    write_labels(screen, colours, devices.status_fields[static_cast<std::size_t>(unit)]);
    draw_strokes(screen, colours.mark_colour, strokes_of(unit));
  }
}

}  // namespace

void draw_switch_status(platform::Screen& screen, const colour_set& colours, state::device_state& devices) {
  draw_changed(screen, colours, switch_groups, devices.units[state::switch_unit], devices.status_fields[state::switch_unit]);
}

// The unit is used as an index as it stands and is always drawn with the transceiver table, so the
// switch unit must not come in here.
void draw_unit_status(platform::Screen& screen, const colour_set& colours, state::device_state& devices, int unit) {
  const auto u = static_cast<std::size_t>(unit);
  draw_changed(screen, colours, transceiver_groups, devices.units[u], devices.status_fields[u]);
}

void draw_status_column(platform::Screen& screen, const colour_set& colours, state::device_state& devices, int unit) {
  // The switch unit is sorted out first because it has a group table of its own; other units pass
  // through transceiver_row before they serve as an index.
  if (unit == state::switch_unit) draw_switch_status(screen, colours, devices);
  else draw_unit_status(screen, colours, devices, state::transceiver_row(unit));
}

selection show_status_screen(platform::Screen& screen, const colour_set& colours, const page_title& title,
                             bool redundant,
                             state::device_state& devices) {
  // The screen is cleared beforehand, but the shown flags are not touched here: an entry still
  // marked as shown would be skipped and leave its place empty.
  draw_page_frame(screen, colours, page::status, title, redundant, devices);
  {
    // The block ends the guard's life early, so the text position is back before the labels are
    // written.
    const kept_text_position keep(screen);
    screen.set_text_colour(colours.heading_colour);
    write_headings(screen, redundant);
  }
  write_unit_labels(screen, colours, redundant, devices);
  if (redundant) {
    draw_switch_status(screen, colours, devices);
    draw_unit_status(screen, colours, devices, state::unit_a);
    draw_unit_status(screen, colours, devices, state::unit_b);
  } else {
    draw_unit_status(screen, colours, devices, state::unit_a);
  }
  // The selection starts in the leftmost column in use, and its unit also picks the row whose
  // field 0 is handed to select_first.
  const selection first{redundant ? state::switch_unit : state::unit_a, 0};
  return select_first(screen, colours, devices.status_fields[static_cast<std::size_t>(first.unit)][0], first);
}

}  // namespace tarvok::screens
