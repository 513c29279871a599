/*
 * Writes a line to the event stream for each new fault and for changes in a device or the port.
 * Faults go out as they come, while device changes are weighed against m.told, where a unit stands
 * at nothing, answering or silent, so that a lasting state is not repeated. Flags beside those
 * states link the port's loss and return to the device calls that follow.
 */
#include "shell/event_report.h"

#include <string>
#include <utility>

#include "devices/unit_slots.h"
#include "run/session.h"

namespace tarvok::shell {
namespace {

using platform::priority;
using run::device_told;

std::string device_name(const run::session& m, int unit) { return std::string(devices::unit_name(unit, m.redundant())); }

// A status text as the device gave it, without the blanks that fill its slot.
std::string trimmed(const std::string& text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

device_told& told_of(run::session& m, int unit) { return m.told.devices[static_cast<std::size_t>(unit)]; }

}  // namespace

void tell(run::session& m, priority level, std::string_view text) {
  if (m.platform.events != nullptr) platform::write_line(*m.platform.events, level, text);
}

void tell_answer_events(run::session& m, const state::answer_changes& changes) {
  // An answer has come in since the port returned, so a later time-out counts against its device.
  m.told.exchange_lost_with_port = false;
  for (const state::new_fault& fault : changes.faults) {
    tell(m, priority::warning, "fault: " + std::string(fault.equipment) + ": " + std::string(fault.fault_text));
  }
  for (int unit = 0; unit < state::unit_count; ++unit) {
    const state::unit_state& device = m.devices.units[static_cast<std::size_t>(unit)];
    if (device.no_comm || told_of(m, unit) == device_told::answering) continue;
    tell(m, priority::info, device_name(m, unit) + " answers: " + trimmed(device.status_text));
    told_of(m, unit) = device_told::answering;
  }
}

void tell_device_lost(run::session& m, int unit) {
  // Taken and cleared before the early return, so the flag excuses one time-out at most.
  const bool frame_went_to_lost_port = std::exchange(m.told.exchange_lost_with_port, false);
  device_told& told = told_of(m, unit);
  if (m.link.port_lost || frame_went_to_lost_port || told == device_told::silent) return;
  tell(m, priority::warning,
       device_name(m, unit) + (told == device_told::nothing ? ": no answer since start" : ": No Communication"));
  told = device_told::silent;
}

void tell_port_lost(run::session& m, std::string_view notice) {
  if (!m.told.reopening_silent_port) tell(m, priority::warning, notice);
}

void tell_port_back(run::session& m, std::string_view port_name) {
  // A frame still out now was sent before the port came back, so its time-out must not mark the
  // device silent.
  m.told.exchange_lost_with_port = m.link.awaiting_response;
  if (!std::exchange(m.told.reopening_silent_port, false)) tell(m, priority::info, std::string(port_name) + " back");
}

}  // namespace tarvok::shell
