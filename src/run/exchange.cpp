/*
 * Carries a monitor's exchanges with its devices: a frame is addressed, filled with a command and
 * sent, and the characters that return are collected until the answer is complete. The frame and
 * the response both live in the monitor's link state, so each step relies on what the one before
 * it left there. A completed answer goes to the line trace from here.
 */
#include "run/exchange.h"

#include <string>

#include "run/frame_trace.h"
#include "run/monitor.h"
#include "state/field_tables.h"

namespace tarvok::run {
namespace {

bool editing_address_field(const monitor& m) {
  return m.edit.edit_active && m.pos.current_screen == page_id::comm_util && m.pos.selected_field == state::comm_address;
}

const std::string& address_text(const monitor& m, int unit) {
  return m.devices.comm_fields[static_cast<std::size_t>(unit)][state::comm_address].value;
}

// While an address is being changed, frames go where the device still listens:
// its old address, or the switch unit that carries ASA_ and ASB_.
const std::string& frame_address(const monitor& m, int unit) {
  const bool editing = editing_address_field(m);
  const int selected = m.pos.selected_unit;
  if (unit == state::switch_unit) {
    // restore_value holds the text from before the edit, so the switch can still be reached while
    // its field is being retyped.
    return editing && selected == state::switch_unit ? m.edit.restore_value : address_text(m, unit);
  }
  if (!m.redundant()) {
    // In a single-unit setup the unit A field is the one whose saved text replaces the shown one.
    return editing && unit == state::unit_a ? m.edit.restore_value : address_text(m, unit);
  }
  // With unit B selected and edited, frames for unit B take the switch's address and frames for
  // unit A keep their own. If the switch is the one edited, both units keep theirs.
  if (editing && selected == unit) return address_text(m, state::switch_unit);
  return address_text(m, unit);
}

}  // namespace

link::line_services line_of(monitor& m) {
  return {*m.serial_port, m.platform.timers, m.platform.waiter, sent_tracer(m)};
}

void begin_frame(monitor& m, int unit) { m.link.command_frame = link::frame_start(frame_address(m, unit)); }

void send_frame(monitor& m) { link::send_frame(m.link, line_of(m), m.config.setup.user_br); }

void send_request(monitor& m, link::request type) {
  const link::request_row* request = link::find_request(type);
  if (request == nullptr) return;
  m.polls.request_type = type;
  // begin_frame replaces whatever the frame held, so it must run before the command is appended;
  // the other way round the command would be lost.
  begin_frame(m, request->unit);
  m.link.command_frame += request->command;
  // Set before send_frame, which arms the answer countdown.
  m.link.long_timeout = request->long_timeout;
  send_frame(m);
}

void drain_receive_queue(monitor& m) {
  const page_description* page = page_shown(m);
  if (page != nullptr && page->follows_line != nullptr && page->follows_line(m)) apply_line_parameters(m);
  collect_received(m);
}

void collect_received(monitor& m) {
  // The answer is traced on the change from incomplete to complete. Without the earlier state, a
  // further call with the same finished answer in the buffer would trace it again.
  const bool was_complete = m.link.response_complete;
  link::drain_receive_queue(m.link, *m.serial_port);
  if (m.link.response_complete && !was_complete) trace_answer(m);
}

void apply_line_parameters(monitor& m) {
  link::apply_line_parameters(m.link, *m.serial_port, m.config.baud_text, m.config.setup.user_ps);
}

void stop_response_timer(monitor& m) { link::stop_response_timer(m.link, m.platform.timers); }

}  // namespace tarvok::run
