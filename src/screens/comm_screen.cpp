/*
 * Draws the communication setup and utility page and later refreshes its values. show_comm_screen
 * puts down the frame, headings and labels, then the values, and hands back the first selection.
 * Values go through draw_changed, which skips entries already marked as shown, so the same
 * functions serve the first drawing and a redraw of one unit. In a redundant configuration the
 * switch unit and units A and B are drawn, otherwise unit A alone. The labels, values and their
 * positions come from comm_fields.
 */
#include "screens/comm_screen.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "screens/field_drawing.h"
#include "screens/page_parts.h"
#include "state/field_tables.h"

namespace tarvok::screens {
namespace {

constexpr int switch_field_count = 5;  // Address to LOCK
constexpr int value_blank_width = 5;   // the longest value ("19200", "INDEP")

constexpr std::array<placed_text, 2> headings{{
    {4, 5, "COMMUNICATION SETUP"},
    {13, 6, "UTILITY FUNCTIONS"},
}};

// The label loop and the value loop both end at this count, which keeps them in step for a unit.
int field_count(int unit) { return unit == state::switch_unit ? switch_field_count : state::comm_field_count; }

// The labels stand right before their values; they differ in length.
int label_width(int field) {
  // Takes in every field numbered up to and including comm_parity, so renumbering the field
  // constants changes which labels get 12 columns.
  if (field <= state::comm_parity) return 12;
  if (field == state::comm_acquire) return 16;
  return 7;
}

// Under one letter of every choice label; the Address and RFJ labels have none.
constexpr std::array<stroke, 4> switch_strokes{{{40, 47, 110}, {40, 47, 126}, {24, 31, 158}, {72, 79, 238}}};
constexpr std::array<stroke, 10> unit_a_strokes{{{248, 255, 110},
                                                 {248, 255, 126},
                                                 {232, 239, 158},
                                                 {280, 287, 238},
                                                 {288, 295, 286},
                                                 {288, 295, 302},
                                                 {288, 295, 318},
                                                 {280, 287, 334},
                                                 {280, 287, 350},
                                                 {288, 295, 366}}};
constexpr std::array<stroke, 10> unit_b_strokes{{{464, 471, 110},
                                                 {464, 471, 126},
                                                 {448, 453, 158},
                                                 {496, 503, 238},
                                                 {504, 511, 286},
                                                 {504, 511, 302},
                                                 {504, 511, 318},
                                                 {496, 503, 334},
                                                 {496, 503, 350},
                                                 {504, 511, 366}}};

// The spans point at constants of static lifetime, so they stay valid after the return. A unit
// that is neither the switch nor A gets B's strokes.
std::span<const stroke> strokes_of(int unit) {
  if (unit == state::switch_unit) return switch_strokes;
  if (unit == state::unit_a) return unit_a_strokes;
  return unit_b_strokes;
}

void write_unit_labels(platform::Screen& screen, const colour_set& colours, const state::device_state& devices,
                       int unit) {
  screen.set_text_colour(colours.field_colour);
  const auto& row = devices.comm_fields[static_cast<std::size_t>(unit)];
  for (int field = 0; field < field_count(unit); ++field) {
    const auto& entry = row[static_cast<std::size_t>(field)];
    // entry.col is where the value begins, so the label starts to its left: for a value at column
    // 30 and a width of 12, at column 18.
    write_at(screen, entry.row, entry.col - label_width(field), entry.label);
  }
  // Strokes have fixed positions of their own, while labels follow comm_fields: moving a label
  // there means changing its stroke in the arrays above too.
  draw_strokes(screen, colours.mark_colour, strokes_of(unit));
}

void write_labels(platform::Screen& screen, const colour_set& colours, bool redundant,
                  const state::device_state& devices) {
  const kept_text_position keep(screen);
  if (redundant) {
    write_unit_labels(screen, colours, devices, state::switch_unit);
    write_unit_labels(screen, colours, devices, state::unit_b);
  }
  write_unit_labels(screen, colours, devices, state::unit_a);
}

void write_headings(platform::Screen& screen, const colour_set& colours, bool redundant) {
  const kept_text_position keep(screen);
  screen.set_text_colour(colours.heading_colour);
  for (int unit = 0; unit < state::unit_count; ++unit) {
    if (redundant || unit == state::unit_a)
      write_placed(screen, headings, box_column_offsets[static_cast<std::size_t>(unit)]);
  }
  if (!redundant) write_not_in_use_notes(screen);
}

// The switch unit's values are never told apart by content.
void draw_changed(platform::Screen& screen, const colour_set& colours, state::device_state& devices, int unit) {
  const kept_text_position keep(screen);
  auto& row = devices.comm_fields[static_cast<std::size_t>(unit)];
  for (int field = 0; field < field_count(unit); ++field) {
    auto& entry = row[static_cast<std::size_t>(field)];
    if (entry.shown) continue;
    const int own =
        unit != state::switch_unit ? unavailable_or(colours, entry.value, colours.field_colour) : colours.field_colour;
    // The same row number picks the fields and the unit's record, so the colour is worked out from
    // the value and from the unit it belongs to.
    write_value(screen, entry, value_blank_width, value_colour_of(devices.units[static_cast<std::size_t>(unit)], colours, own));
  }
  // Reached even when no entry needed drawing, so the screen is left on the ordinary text colour
  // either way.
  screen.set_text_colour(colours.text_colour);
}

}  // namespace

void draw_switch_comm(platform::Screen& screen, const colour_set& colours, state::device_state& devices) {
  draw_changed(screen, colours, devices, state::switch_unit);
}

void draw_unit_comm(platform::Screen& screen, const colour_set& colours, state::device_state& devices, int unit) {
  draw_changed(screen, colours, devices, state::transceiver_row(unit));
}

// Has the signature of a page's redraw_unit, with the switch unit sent to its own function because
// transceiver_row is applied to the other units.
void draw_comm_column(platform::Screen& screen, const colour_set& colours, state::device_state& devices, int unit) {
  if (unit == state::switch_unit) draw_switch_comm(screen, colours, devices);
  else draw_unit_comm(screen, colours, devices, unit);
}

selection show_comm_screen(platform::Screen& screen, const colour_set& colours, const page_title& title,
                             bool redundant,
                           state::device_state& devices) {
  screen.set_text_colour(colours.text_colour);
  draw_page_frame(screen, colours, page::comm_util, title, redundant, devices);
  write_headings(screen, colours, redundant);
  write_labels(screen, colours, redundant, devices);
  // Just the entries whose shown flag is clear are written here, so the flags must be cleared
  // before this page is drawn, as open_device_page does with clear_shown. A flag left set would
  // leave a gap on the cleared screen.
  if (redundant) {
    draw_switch_comm(screen, colours, devices);
    draw_unit_comm(screen, colours, devices, state::unit_a);
    draw_unit_comm(screen, colours, devices, state::unit_b);
  } else {
    draw_unit_comm(screen, colours, devices, state::unit_a);
  }
  const selection first{redundant ? state::switch_unit : state::unit_a, state::comm_address};
  // The entry is taken by index 0 while the selection names comm_address, so the two agree only as
  // long as comm_address is 0.
  return select_first(screen, colours, devices.comm_fields[static_cast<std::size_t>(first.unit)][0], first);
}

}  // namespace tarvok::screens
