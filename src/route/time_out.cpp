#include "route/time_out.h"

#include "link/requests.h"
#include "state/field_tables.h"

namespace tarvok::route {
namespace {

std::optional<int> mark_silent_device(const time_out_road& road) {
  const link::request_row* request = link::find_request(road.link.request_type);
  if (request == nullptr) return std::nullopt;
  const int unit = request->unit;
  state::unit_state& device = road.devices.units[static_cast<std::size_t>(unit)];
  device.no_comm = true;
  device.status_text = silent_status_text;
  // What it last said no longer stands: its values are drawn as stale.
  device.values_stale = true;
  state::clear_unit_shown(road.devices, unit);
  polling::end_silent_turn(road.sched, unit);
  return unit;
}

}  // namespace

std::optional<int> end_time_out(const time_out_road& road, bool polling, bool command_out) {
  link::link_state& link = road.link;
  ++link.counters.timeouts;
  road.line.trace.unanswered(link.response_buffer.view(), link.command_frame);
  std::optional<int> silent;
  if (polling) {
    if (!command_out) silent = mark_silent_device(road);
    // What came of an answer without "]" would otherwise be decoded with the
    // next answer, as part of it.
    link.response_buffer.clear();
  }
  link.response_timed_out = false;
  link::stop_response_timer(link, road.line.timers);
  link.awaiting_response = false;
  road.sched.poll_outstanding = false;
  return silent;
}

}  // namespace tarvok::route
