/*
 * Compares the notice a command left for each unit in carrier_off with the unit's decoded RF
 * field, and keeps the message line and the event stream in step. The text already on the message
 * line serves as the memory of what was announced, so calling this again without a change has no
 * effect.
 */
#include "shell/carrier_watch.h"

#include <chrono>

#include "devices/unit_slots.h"
#include "screens/message_line.h"
#include "state/field_tables.h"

namespace tarvok::shell {
namespace {

std::int64_t unix_ms(const run::session& m) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(m.platform.clock.unix_time()).count();
}

// Matches prefixes, so text after ON or WRM does not matter; an empty field counts as off.
bool carrier_on(const run::session& m, int unit) {
  const std::string& rf = m.devices.status_fields[static_cast<std::size_t>(unit)][state::status_rf].value;
  return rf.starts_with("ON") || rf.starts_with("WRM");
}

}  // namespace

void watch_carriers(run::session& m) {
  std::string standing;
  for (int unit = state::unit_a; unit <= state::unit_b; ++unit) {
    std::string& off = m.commands.carrier_off[static_cast<std::size_t>(unit)];
    if (off.empty()) continue;
    if (carrier_on(m, unit)) {
      m.events.append({0, unix_ms(m), view::event_kind::notice, std::string(devices::slot_of(unit).slot), "RF", "OFF",
                       "ON", std::string(devices::slot_of(unit).name) + "'s carrier is on again"});
      off.clear();
      continue;
    }
    // With both carriers off, unit A's text stands; B's takes over once A is on.
    if (standing.empty()) standing = off;
  }
  const std::string& shown = m.message_line.texts[static_cast<std::size_t>(screens::message_source::carrier_off)];
  if (standing == shown) return;
  if (!standing.empty() && shown.empty()) {
    m.events.append({0, unix_ms(m), view::event_kind::notice, "", "RF", "ON", "OFF", standing});
  }
  screens::set_message(m.screen(), m.colours, m.message_line, screens::message_source::carrier_off, standing);
}

}  // namespace tarvok::shell
