/*
 * Paints the fault log page and its list; the history and the view are only read here, and moving
 * the selection is left to the caller. show_fault_log must come first, because it sets the list
 * window in which the other functions count their lines. draw_fault_list then fills that window
 * from the view's top entry towards older ones. The mark and unmark functions rewrite one line in
 * place, wherever the text position stands.
 */
#include "screens/fault_log_screen.h"

#include <string>

#include "screens/page_frame.h"
#include "screens/page_titles.h"

namespace tarvok::screens {
namespace {

struct box {
  int x1, y1, x2, y2;
};

// The outer frame and the four boxes, from the top: count, headings, list, keys.
struct fault_log_boxes {
  box outer, count, headings, list, keys;
};

// Neighbouring edges share the same quotient, so the gaps stay four pixels at any height. For a
// height of 480 the inner boxes span 21 to 50, 54 to 82, 86 to 340 and 344 to 388, inside an outer
// frame from 17 to 392.
constexpr fault_log_boxes boxes_of(int width, int height) {
  return {{0, 17, width - 1, height - 88},
          {4, 21, width - 5, height / 8 - 10},
          {4, height / 8 - 6, width - 5, height / 7 + 14},
          {4, height / 7 + 18, width - 5, 11 * height / 16 + 10},
          {4, 11 * height / 16 + 14, width - 5, height - 92}};
}

// Between the number and date columns and between the time and equipment columns.
constexpr int separators[][2] = {{85, 170}, {250, 330}};

void outline(platform::Screen& screen, const box& b) { screen.rectangle(false, b.x1, b.y1, b.x2, b.y2); }

// The line the text position stands on, written in the colour in force.
void write_entry(platform::Screen& screen, const faultlog::fault_entry& entry, std::size_t number) {
  const int row = screen.text_position().row;
  write_at(screen, row, fault_number_col, std::to_string(number));
  write_at(screen, row, 13, entry.date);
  write_at(screen, row, 23, entry.time);
  write_at(screen, row, 34, entry.equipment);
  write_at(screen, row, 44, entry.fault);
}

// Leaves the text position one line lower in the same column, which is how the loop in
// draw_fault_list gets from entry to entry without computing rows.
void draw_fault_line(platform::Screen& screen, const faultlog::fault_entry& entry, std::size_t number) {
  const platform::TextPosition start = screen.text_position();
  write_entry(screen, entry, number);
  screen.set_text_position(start.row + 1, start.col);
}

// The row comes from the text position, not from the view, so the caller must first stand on
// selected_line(view). The count test also keeps fault_selected from being dereferenced when an
// empty list leaves it at end().
void write_selected(platform::Screen& screen, int colour, const colour_set& colours, const fault_log_view& view) {
  if (view.fault_count == 0) return;
  const kept_text_position keep(screen);
  screen.set_text_colour(colour);
  write_entry(screen, *view.fault_selected, view.fault_selected_number);
  screen.set_text_colour(colours.text_colour);
}

}  // namespace

void draw_fault_log_frame(platform::Screen& screen, const colour_set& colours) {
  const fault_log_boxes b = boxes_of(platform::pixel_width, platform::pixel_height);
  screen.set_colour(colours.box_colour);
  for (const box& each : {b.outer, b.count, b.headings, b.list, b.keys}) outline(screen, each);
  // Each pair is drawn as a rectangle whose two sides serve as column lines, once in the headings
  // box and once in the list box.
  for (const auto& [left, right] : separators) {
    outline(screen, {left, b.headings.y1, right, b.headings.y2});
    outline(screen, {left, b.list.y1, right, b.list.y2});
  }
}

void show_fault_log(platform::Screen& screen, const colour_set& colours, const page_title& title, std::size_t fault_count) {
  screen.set_text_colour(colours.text_colour);
  draw_fault_log_frame(screen, colours);
  screen.set_text_window(device_window.top, device_window.left, device_window.bottom, device_window.right);
  write_page_title(screen, title);
  screen.set_text_colour(colours.fault_colour);
  write_at(screen, 3, 22, "Total number of stored faults = " + std::to_string(fault_count));
  screen.set_text_colour(colours.text_colour);
  write_at(screen, 23, 4, "<F8> - clear SELECTED fault data.      Up Arrow - select next entry.");
  write_at(screen, 24, 4, "<F9> - clear ALL stored fault data.    Dn Arrow - select previous entry.");
  write_at(screen, 5, 3, "Fault #");
  write_at(screen, 5, 15, "Date");
  write_at(screen, 5, 25, "Time");
  write_at(screen, 5, 33, "Equipment");
  write_at(screen, 5, 55, "Fault");
  draw_key_legend(screen);
  const platform::TextWindow& list = fault_list_window;
  // Set after the last fixed text: from here on row 1 means row 7 of the screen, and the key lines
  // on rows 23 and 24 could no longer be addressed.
  screen.set_text_window(list.top, list.left, list.bottom, list.right);
  screen.set_text_position(1, fault_number_col);
}

void draw_fault_list(platform::Screen& screen, const faultlog::fault_list& faults, const fault_log_view& view) {
  screen.set_text_position(1, fault_number_col);
  if (faults.empty()) {
    write_at(screen, 1, 44, "No Faults");
    screen.set_text_position(1, 2);
    return;
  }
  faultlog::fault_list::const_iterator entry = view.fault_top;
  std::size_t number = view.fault_top_number;
  // Stops at fifteen lines or when prev() steps past the oldest entry to end(). With 20 entries
  // and the newest on top, the lines carry the numbers 20 down to 6.
  for (int line = 0; line < fault_list_lines && entry != faults.end(); ++line, --number) {
    draw_fault_line(screen, *entry, number);
    entry = faults.prev(entry);
  }
  screen.set_text_position(1, fault_number_col);
}

void mark_selected_fault(platform::Screen& screen, const colour_set& colours, const fault_log_view& view) {
  write_selected(screen, colours.field_colour, colours, view);
}

// Call it before the view's selection changes, as step_selection does; afterwards the new entry
// would be written over the old one's line.
void unmark_selected_fault(platform::Screen& screen, const colour_set& colours, const fault_log_view& view) {
  write_selected(screen, colours.text_colour, colours, view);
}

}  // namespace tarvok::screens
