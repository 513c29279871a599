#include "screens/fault_log_browsing.h"

#include <algorithm>

#include "screens/fault_log_screen.h"

namespace tarvok::screens {
namespace {

void rebuild_page(const fault_log_context& c) {
  c.screen.clear_screen();
  c.view.fault_count = c.faults.count();
  show_fault_log(c.screen, c.colours, c.title, c.view.fault_count);
}

void show_empty_list(const fault_log_context& c) {
  c.view = fault_log_view{.fault_top = c.faults.end(), .fault_selected = c.faults.end()};
  rebuild_page(c);
  c.screen.set_text_position(1, 2);
  draw_fault_list(c.screen, c.faults, c.view);
}

// The selection moves one line within the window: +1 is the newer entry above.
void step_selection(const fault_log_context& c, int newer) {
  fault_log_view& v = c.view;
  unmark_selected_fault(c.screen, c.colours, v);
  v.fault_selected = newer > 0 ? c.faults.next(v.fault_selected) : c.faults.prev(v.fault_selected);
  v.fault_selected_number = newer > 0 ? v.fault_selected_number + 1 : v.fault_selected_number - 1;
}

// The window scrolls so that the entry beyond its edge comes in on the
// selection's line; the frame is drawn again for the separators of the line
// that entered blank.
void scroll_selection(const fault_log_context& c, int newer) {
  fault_log_view& v = c.view;
  const int line = selected_line(v);
  step_selection(c, newer);
  c.screen.scroll_text_window(newer > 0 ? -1 : 1);
  v.fault_top = newer > 0 ? c.faults.next(v.fault_top) : c.faults.prev(v.fault_top);
  v.fault_top_number = newer > 0 ? v.fault_top_number + 1 : v.fault_top_number - 1;
  c.screen.set_text_position(line, fault_number_col);
  mark_selected_fault(c.screen, c.colours, v);
  draw_fault_log_frame(c.screen, c.colours);
}

void move_selection(const fault_log_context& c, int newer) {
  const int line = selected_line(c.view);
  step_selection(c, newer);
  c.screen.set_text_position(line - newer, fault_number_col);
  mark_selected_fault(c.screen, c.colours, c.view);
}

}  // namespace

void open_fault_log(const fault_log_context& c) {
  fault_log_view& v = c.view;
  rebuild_page(c);
  v.fault_top_number = v.fault_selected_number = v.fault_count;
  v.fault_top = v.fault_selected = c.faults.tail();
  draw_fault_list(c.screen, c.faults, v);
  mark_selected_fault(c.screen, c.colours, v);
}

void select_newer_fault(const fault_log_context& c) {
  if (c.view.fault_selected_number >= c.view.fault_count) return;
  if (selected_line(c.view) > 1) move_selection(c, +1);
  else scroll_selection(c, +1);
}

void select_older_fault(const fault_log_context& c) {
  if (c.view.fault_count == 0 || c.view.fault_selected_number <= 1) return;
  if (selected_line(c.view) < fault_list_lines) move_selection(c, -1);
  else scroll_selection(c, -1);
}

void clear_selected_fault(const fault_log_context& c) {
  fault_log_view& v = c.view;
  if (v.fault_count == 0) return;
  // Below the removed entry the next older one moves up onto its line; the
  // oldest has none, and the new oldest stays on the line above.
  const bool oldest = v.fault_selected_number == 1;
  const auto successor = oldest ? c.faults.next(v.fault_selected) : c.faults.prev(v.fault_selected);
  if (v.fault_top == v.fault_selected) v.fault_top = successor;
  c.faults.remove(v.fault_selected);
  if (c.faults.empty()) {
    show_empty_list(c);
    return;
  }
  // The oldest alone on the first line leaves the new oldest there, not above the window.
  v.fault_top_number = std::max<std::size_t>(v.fault_top_number - 1, 1);
  v.fault_selected = successor;
  if (!oldest) --v.fault_selected_number;
  rebuild_page(c);
  draw_fault_list(c.screen, c.faults, v);
  c.screen.set_text_position(selected_line(v), fault_number_col);
  mark_selected_fault(c.screen, c.colours, v);
}

void clear_all_faults(const fault_log_context& c) {
  c.faults.remove_all();
  show_empty_list(c);
}

void show_grown_history(const fault_log_context& c) {
  fault_log_view& v = c.view;
  if (v.fault_count == 0) {
    open_fault_log(c);
    return;
  }
  const bool newest_on_top = v.fault_top_number == v.fault_count;
  rebuild_page(c);
  if (newest_on_top) {
    const std::size_t lowest_top = v.fault_selected_number + fault_list_lines - 1;
    const std::size_t top = std::min(v.fault_count, lowest_top);
    v.fault_top = c.faults.tail();
    for (std::size_t n = v.fault_count; n > top; --n) v.fault_top = c.faults.prev(v.fault_top);
    v.fault_top_number = top;
  }
  draw_fault_list(c.screen, c.faults, v);
  c.screen.set_text_position(selected_line(v), fault_number_col);
  mark_selected_fault(c.screen, c.colours, v);
}

}  // namespace tarvok::screens
