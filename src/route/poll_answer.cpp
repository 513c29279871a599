#include "route/poll_answer.h"

#include <string>

#include "faultlog/fault_recording.h"
#include "input/selected_field.h"
#include "link/requests.h"
#include "screens/message_line.h"
#include "screens/page_frame.h"
#include "state/answer_decoding.h"
#include "state/field_tables.h"

namespace tarvok::route {
namespace {

void show_status_texts(const poll_answer_road& road, const state::answer_changes& changes) {
  for (int unit = 0; unit < state::unit_count; ++unit) {
    if (changes.status_text_taken[static_cast<std::size_t>(unit)]) {
      screens::write_status_text(road.selection.screen, road.devices, unit);
    }
  }
}

// An equipment answer just brought a device back; the selected field's value
// may have changed under the edit buffers.
void refresh_edit_buffers(const poll_answer_road& road) {
  if (!road.devices.refresh_edit_request) return;
  input::load_selected_field(road.selection);
  road.devices.refresh_edit_request = false;
}

void record(const poll_answer_road& road, const state::answer_changes& changes) {
  if (changes.faults.empty()) return;
  const std::size_t before = road.history.faults.count();
  const faultlog::save_result saved = faultlog::record_faults(road.history, changes.faults, road.clock, road.history_file);
  if (road.history.faults.count() != before && road.history_grew) road.history_grew();
  if (!saved.attempted) return;
  screens::set_message(road.selection.screen, road.selection.colours, road.message_line,
                       screens::message_source::fault_history, faultlog::history_message(road.history.file));
}

// A device that answers again after it was marked silent has its values drawn
// in their own colours again.
bool freshen(const poll_answer_road& road, int answering_unit) {
  state::unit_state& device = road.devices.units[static_cast<std::size_t>(answering_unit)];
  if (!device.values_stale) return false;
  device.values_stale = false;
  state::clear_unit_shown(road.devices, answering_unit);
  return true;
}

}  // namespace

state::answer_changes take_poll_answer(const poll_answer_road& road) {
  state::answer_changes changes;
  const std::string answer(road.link.response_buffer.view());
  if (const link::request_row* request = link::find_request(road.link.request_type)) {
    const int unit = road.sched.polled_unit;
    changes = state::decode_answer(road.devices, *request, answer, unit);
    record(road, changes);
    const bool fresh_again = freshen(road, request->unit);
    if (road.page_shown) {
      show_status_texts(road, changes);
      if (changes.operating_read) refresh_edit_buffers(road);
      // A column is drawn only on its own page; on another page the decoded
      // values wait in their tables with their shown flags cleared.
      const bool shown_table = changes.table != state::field_table::none && changes.table == road.selection.table;
      if (shown_table) road.redraw_unit(unit);
      else if (fresh_again) road.redraw_unit(request->unit);
    }
  }
  road.sched.poll_outstanding = false;
  road.link.command_frame.clear();
  road.link.response_buffer.clear();
  return changes;
}

}  // namespace tarvok::route
