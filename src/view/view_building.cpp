#include "view/view_building.h"

#include <charconv>
#include <chrono>
#include <cmath>

#include "devices/unit_slots.h"
#include "state/fault_texts.h"
#include "state/field_tables.h"

namespace tarvok::view {
namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool placeholder(std::string_view text) {
  return text.find('X') != std::string_view::npos && text.find_first_not_of("X.+ ") == std::string_view::npos;
}

std::optional<double> decimal(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string_view unit_name(state::quantity q) {
  switch (q) {
    case state::quantity::megahertz: return "Hz";
    case state::quantity::volts: return "V";
    case state::quantity::celsius: return "Cel";
    case state::quantity::decibels: return "dB";
    case state::quantity::none: break;
  }
  return "";
}

page page_of(state::field_table t) {
  if (t == state::field_table::preselect) return page::preselect;
  if (t == state::field_table::comm) return page::comm;
  return page::status;
}

std::string label_of(std::string_view label) { return std::string(trimmed(label.substr(0, label.find('=')))); }

field_view field_of(const state::field_entry& e, state::field_table table) {
  field_view f;
  f.name = std::string(e.name);
  f.on = page_of(table);
  f.label = label_of(e.label);
  f.text = std::string(trimmed(e.value));
  f.shows = meaning_of(e.value, false);
  if (f.shows == meaning::value) f.number = number_of(e.value, e.measure);
  f.unit = std::string(unit_name(e.measure));
  f.settable = e.settable;
  return f;
}

template <typename Row>
void add_fields(device_view& d, const Row& row, state::field_table table, int first, int end) {
  for (int i = first; i < end; ++i) {
    const state::field_entry& e = row[static_cast<std::size_t>(i)];
    if (!e.name.empty()) d.fields.push_back(field_of(e, table));
  }
}

void add_fault_items(device_view& d, const state::status_row& row, int unit) {
  for (int i = state::first_fault_field(unit); i < state::status_field_count; ++i) {
    const state::field_entry& e = row[static_cast<std::size_t>(i)];
    d.faults.push_back({std::string(e.name), std::string(trimmed(state::fault_text(unit, i))), meaning_of(e.value, true)});
  }
}

device_view device_of(const view_parts& p, int unit) {
  const auto u = static_cast<std::size_t>(unit);
  const state::unit_state& s = p.devices.units[u];
  const bool redundant = p.config.setup.redundant_flag == 1;
  device_view d;
  d.slot = std::string(devices::slot_of(unit).slot);
  d.name = std::string(devices::unit_name(unit, redundant));
  d.type = std::string(devices::type_of(unit).model);
  d.address = std::string(trimmed(p.devices.comm_fields[u][state::comm_address].value));
  d.duplicate_address = s.duplicate_address;
  d.answering = !s.no_comm && !s.duplicate_address;
  d.ever_answered = s.ever_answered;
  d.stale = s.values_stale;
  d.identity = std::string(trimmed(s.identity));
  d.status_text = std::string(trimmed(s.duplicate_address ? "Duplicate Address" : s.status_text));
  if (const auto& at = p.counters.last_answer[u]) {
    d.last_answer_unix_ms = std::chrono::duration_cast<std::chrono::milliseconds>(*at).count();
  }
  const state::status_row& status = p.devices.status_fields[u];
  add_fields(d, status, state::field_table::status, 0, state::first_fault_field(unit));
  if (unit != state::switch_unit) {
    add_fields(d, p.devices.preselect_fields[u], state::field_table::preselect, 0, state::preselect_field_count);
  }
  add_fields(d, p.devices.comm_fields[u], state::field_table::comm, 0, state::comm_field_count);
  add_fault_items(d, status, unit);
  return d;
}

// A path's unit or mode, while the switch unit has told it.
std::string path_text(const state::field_entry& e) {
  return meaning_of(e.value, false) == meaning::value ? std::string(trimmed(e.value)) : std::string();
}

std::string parity_name(int user_ps) {
  static constexpr std::array<std::string_view, 3> parities{"even", "odd", "none"};
  return user_ps >= 0 && user_ps < 3 ? std::string(parities[static_cast<std::size_t>(user_ps)]) : std::string();
}

}  // namespace

meaning meaning_of(std::string_view text, bool fault_item) {
  const std::string_view t = trimmed(text);
  if (t.empty() || placeholder(t)) return meaning::not_read;
  if (t.find("N/A") != std::string_view::npos) return meaning::not_available;
  if (!fault_item) return meaning::value;
  if (t == "FLT") return meaning::fault;
  if (t == "OK*") return meaning::cleared;
  return meaning::ok;
}

std::optional<double> number_of(std::string_view text, state::quantity measure) {
  const std::optional<double> n = decimal(text);
  if (!n) return std::nullopt;
  if (measure == state::quantity::megahertz) {
    if (std::abs(*n) > 1e9) return std::nullopt;
    return std::round(*n * 1e6);
  }
  return n;
}

installation_view build_view(const view_parts& p) {
  installation_view v;
  v.redundant = p.config.setup.redundant_flag == 1;
  v.baud_rate = std::string(trimmed(p.config.baud_text));
  v.parity = parity_name(p.config.setup.user_ps);
  v.port = p.port;
  v.polling = p.polling;
  if (v.redundant) {
    for (int unit = 0; unit < state::unit_count; ++unit) v.devices.push_back(device_of(p, unit));
    const state::status_row& s = p.devices.status_fields[state::switch_unit];
    v.paths.push_back({"uplink", path_text(s[state::status_uls]), path_text(s[state::status_ulm])});
    v.paths.push_back({"downlink", path_text(s[state::status_dls]), path_text(s[state::status_dlm])});
  } else {
    v.devices.push_back(device_of(p, state::unit_a));
  }
  v.counters = {p.counters.frames_sent, p.counters.answers_received, p.counters.timeouts, p.faults_logged};
  v.version = std::string(p.version);
  v.started_unix_ms = p.started_unix_ms;
  return v;
}

}  // namespace tarvok::view
