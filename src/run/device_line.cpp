/*
 * Binds the link's functions to one session, choosing the port, address and baud rate for each
 * call. A command is started with begin_frame, completed by its caller and sent with send_frame,
 * while send_request does the whole job for a query. The line services are built anew on each call
 * and dereference serial_port, which must be set by then.
 */
#include "run/device_line.h"

#include <string>

#include "devices/unit_slots.h"
#include "run/session.h"
#include "state/field_tables.h"

namespace tarvok::run {
namespace {

bool editing_address_field(const session& m) {
  return m.edit.edit_active && m.pos.current_screen == screens::page_id::comm_util &&
         m.pos.selected_field == state::comm_address;
}

const std::string& address_text(const session& m, int unit) {
  return m.devices.comm_fields[static_cast<std::size_t>(unit)][state::comm_address].value;
}

// While an address is being changed, frames go where the device still listens:
// its old address, or the switch unit that carries ASA_ and ASB_.
const std::string& frame_address(const session& m, int unit) {
  const bool editing = editing_address_field(m);
  const int selected = m.pos.selected_unit;
  if (unit == state::switch_unit) {
    return editing && selected == state::switch_unit ? m.edit.restore_value : address_text(m, unit);
  }
  if (!m.redundant()) {
    return editing && unit == state::unit_a ? m.edit.restore_value : address_text(m, unit);
  }
  // With the switch unit at 10 and unit A's address under edit, a frame for unit A goes to 10,
  // while one for unit B keeps its own address.
  if (editing && selected == unit) return address_text(m, state::switch_unit);
  return address_text(m, unit);
}

link::line_tracer tracer_of(const session& m) {
  if (m.platform.line_trace == nullptr) return {};
  // The addresses are read at each call, so a changed one is used at once. The session is held by
  // reference and must outlive the tracer.
  return {m.platform.line_trace, [&m](std::string_view text) {
            const link::device_addresses addresses{address_text(m, 0), address_text(m, 1), address_text(m, 2)};
            return link::traced_device(addresses, m.redundant(), text);
          }};
}

}  // namespace

link::line_services line_of(session& m) {
  return {*m.serial_port, m.platform.timers, m.platform.waiter, tracer_of(m)};
}

link::pc_line pc_line_of(session& m) { return {m.config, m.link, *m.serial_port}; }

void begin_frame(session& m, int unit) { m.link.command_frame = link::frame_start(frame_address(m, unit)); }

void send_frame(session& m, int unit) {
  // The unit gives only the device type here. The address is already in the frame, so begin_frame
  // must have been given the same unit.
  link::send_frame(m.link, line_of(m), devices::type_of(unit), m.config.setup.user_br);
}

void send_request(session& m, link::request type) {
  const link::request_row* request = link::find_request(type);
  if (request == nullptr) return;
  link::send_request(m.link, line_of(m), frame_address(m, request->unit), *request, m.config.setup.user_br);
}

void drain_receive_queue(session& m) {
  const page_description* page = page_shown(m);
  // The settings are applied before collecting, so the port is already set when characters are
  // taken.
  if (page != nullptr && page->follows_line) apply_line_parameters(m);
  link::collect_received(m.link, line_of(m));
}

void apply_line_parameters(session& m) { link::apply_line_parameters(pc_line_of(m)); }

void stop_response_timer(session& m) { link::stop_response_timer(m.link, m.platform.timers); }

}  // namespace tarvok::run
