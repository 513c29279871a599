#include "shell/event_report.h"

#include <ostream>
#include <string>

#include "run/session.h"

namespace tarvok::shell {
namespace {

std::string device_name(const run::session& m, int unit) {
  if (!m.redundant()) return "transceiver";
  static constexpr std::array<const char*, state::unit_count> names{"switch unit", "unit A", "unit B"};
  return names[static_cast<std::size_t>(unit)];
}

void tell(run::session& m, std::string_view prefix, const std::string& text) {
  if (m.platform.events == nullptr) return;
  *m.platform.events << prefix << "tarvok: " << text << '\n' << std::flush;
}

// A status text as the device gave it, without the blanks that fill its slot.
std::string trimmed(const std::string& text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace

std::array<bool, state::unit_count> silent_units(const state::device_state& devices) {
  std::array<bool, state::unit_count> silent{};
  for (std::size_t u = 0; u < silent.size(); ++u) silent[u] = devices.units[u].no_comm;
  return silent;
}

void tell_answer_events(run::session& m, const state::answer_changes& changes,
                        const std::array<bool, state::unit_count>& silent_before) {
  for (const state::new_fault& fault : changes.faults) {
    tell(m, warning_prefix, "fault: " + std::string(fault.equipment) + ": " + std::string(fault.fault_text));
  }
  for (int unit = 0; unit < state::unit_count; ++unit) {
    const state::unit_state& device = m.devices.units[static_cast<std::size_t>(unit)];
    if (silent_before[static_cast<std::size_t>(unit)] && !device.no_comm) {
      tell(m, notice_prefix, device_name(m, unit) + " answers: " + trimmed(device.status_text));
    }
  }
}

void tell_warning(run::session& m, std::string_view text) { tell(m, warning_prefix, std::string(text)); }

void tell_notice(run::session& m, std::string_view text) { tell(m, notice_prefix, std::string(text)); }

void tell_device_lost(run::session& m, int unit) { tell(m, warning_prefix, device_name(m, unit) + ": No Communication"); }

void tell_port_lost(run::session& m, std::string_view notice) { tell(m, warning_prefix, std::string(notice)); }

void tell_port_back(run::session& m, std::string_view port_name) {
  tell(m, notice_prefix, std::string(port_name) + " back");
}

}  // namespace tarvok::shell
