/*
 * Turns the buffered answer into device-table changes, fault records and a summary for the page.
 * The request type last sent picks how the text is decoded. With no row for it nothing is decoded,
 * yet the poll is still ended and both link buffers are emptied.
 */
#include "route/poll_answer.h"

#include <string>

#include "link/requests.h"
#include "state/field_tables.h"

namespace tarvok::route {
namespace {

// A device that answers again after it was marked silent has its values drawn
// in their own colours again.
bool freshen(const poll_answer_road& road, int answering_unit) {
  state::unit_state& device = road.devices.units[static_cast<std::size_t>(answering_unit)];
  // The time-out sets this flag, and the first answer after it clears it, so a run of good answers
  // reports the unit as fresh only once.
  if (!device.values_stale) return false;
  device.values_stale = false;
  state::clear_unit_shown(road.devices, answering_unit);
  return true;
}

}  // namespace

poll_answer_changes take_poll_answer(const poll_answer_road& road) {
  poll_answer_changes out;
  const std::string answer(road.link.response_buffer.view());
  if (const link::request_row* request = link::find_request(road.link.request_type)) {
    out.decoded = true;
    out.polled_unit = road.sched.polled_unit;
    out.answering_unit = request->unit;
    out.comm_field = request->comm_field;
    out.changes = state::decode_answer(road.devices, *request, answer, out.polled_unit);
    if (!out.changes.faults.empty()) {
      const std::size_t before = road.history.faults.count();
      out.saved = faultlog::record_faults(road.history, out.changes.faults, road.clock, road.history_file);
      out.history_grew = road.history.faults.count() != before;
    }
    // The time-out marks the request's own unit, so that unit is freshened here, even where
    // polled_unit differs.
    out.fresh_again = freshen(road, request->unit);
  }
  road.sched.poll_outstanding = false;
  road.link.command_frame.clear();
  road.link.response_buffer.clear();
  return out;
}

}  // namespace tarvok::route
