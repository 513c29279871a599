#include "metrics/exposition.h"

#include <array>
#include <charconv>
#include <chrono>
#include <optional>
#include <span>

#include "devices/unit_slots.h"
#include "metrics/field_readings.h"
#include "state/field_tables.h"

namespace tarvok::metrics {
namespace {

using state::status_row;


std::string number_text(double value) {
  std::array<char, 32> text{};
  const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
  return {text.data(), end};
}

// A label value in double quotes, with backslash, quote and line feed escaped.
std::string quoted(std::string_view value) {
  std::string text = "\"";
  for (const char c : value) {
    if (c == '\\' || c == '"') text += '\\';
    text += c == '\n' ? std::string_view("\\n") : std::string_view(&c, 1);
  }
  return text + '"';
}

// One metric family; its HELP and TYPE lines are written only when it has samples.
class family {
 public:
  family(std::string_view name, std::string_view type, std::string_view help) : name_(name), type_(type), help_(help) {}

  void add(std::string_view labels, std::string_view value) {
    samples_.append(name_).append("{").append(labels).append("} ").append(value).append("\n");
  }
  void add(std::string_view labels, std::optional<double> value) {
    if (value) add(labels, number_text(*value));
  }
  void add(std::string_view labels, std::optional<std::int64_t> value) {
    if (value) add(labels, std::to_string(*value));
  }
  // 1 or 0: a flag, or one state of a state set.
  void add_flag(std::string_view labels, bool on) { add(labels, std::string_view(on ? "1" : "0")); }
  void append_to(std::string& out) const {
    if (samples_.empty()) return;
    out.append("# HELP ").append(name_).append(" ").append(help_).append("\n");
    out.append("# TYPE ").append(name_).append(" ").append(type_).append("\n");
    out.append(samples_);
  }

 private:
  std::string_view name_;
  std::string_view type_;
  std::string_view help_;
  std::string samples_;
};

std::string with(std::string_view labels, std::string_view name, std::string_view value) {
  return std::string(labels) + "," + std::string(name) + "=" + quoted(value);
}

// A state set: one series per state, 1 for the state the field shows and 0
// for the others; none at all while it shows no state (a placeholder).
void add_state_set(family& f, std::string_view labels, std::span<const choice_state> states, std::string_view text) {
  const std::optional<std::size_t> shown = state_shown(states, text);
  if (!shown) return;
  for (std::size_t i = 0; i < states.size(); ++i) f.add_flag(with(labels, "state", states[i].state), i == *shown);
}

// What the program itself says, whether it runs or has stopped.
struct program_families {
  family up{"tarvok_up", "gauge", "1 while tarvok runs; 0 in the file it leaves at a clean exit."};
  family build_info{"tarvok_build_info", "gauge", "The running tarvok's version, in the version label; always 1."};

  program_families(const file_identity& identity, bool running) {
    const std::string installation = "installation=" + quoted(identity.installation);
    up.add_flag(installation, running);
    build_info.add_flag(with(installation, "version", identity.version), true);
  }
  void append_to(std::string& out) const {
    up.append_to(out);
    build_info.append_to(out);
  }
};

struct families {
  family port_up{"tarvok_port_up", "gauge",
                 "1 while the serial port is open and working; 0 while it is lost and being reopened."};
  family polling{"tarvok_polling", "gauge",
                 "1 while the poll rotation runs, also behind the fault log and key definitions pages; 0 while "
                 "nothing is polled: terminal mode has the line, or an edit holds polling (a value being typed "
                 "or programmed, a communication search)."};
  family up{"tarvok_device_up", "gauge",
            "1 while the device answers; 0 from the start until its equipment-type answer, and after a time-out."};
  family last_answer{"tarvok_device_last_answer_timestamp_seconds", "gauge",
                     "Time of the device's last answer, in seconds since 1970-01-01 UTC."};
  family fault_state{"tarvok_fault_state", "gauge",
                     "Fault item's state, 1 for the one it is in: ok, fault, cleared (cleared but latched until "
                     "the faults are cleared, OK*), not_available."};
  family volts{"tarvok_supply_volts", "gauge", "Supply voltage measured by the switch unit, in volts."};
  family celsius{"tarvok_temperature_celsius", "gauge", "Converter temperature (UCT, DCT), in degrees Celsius."};
  family hertz{"tarvok_frequency_hertz", "gauge", "Converter frequency (UCF, DCF), in hertz."};
  family decibels{"tarvok_attenuation_decibels", "gauge", "Converter attenuation (UCA, DCA), in decibels."};
  family position{"tarvok_switch_position", "gauge",
                  "Transceiver the switch unit has on line for the path, 1 for that one: unit_a, unit_b."};
  family mode{"tarvok_switch_mode", "gauge", "Switch unit's mode for the path, 1 for the one in force: automatic, manual."};
  family rf{"tarvok_rf_state", "gauge", "RF output's state, 1 for the one it is in: off, warming_up, on."};
  family preselect{"tarvok_preselect_selected", "gauge", "Selected pre-select, 1 for the selected one: none, 1, 2, 3."};
  family faults_logged{"tarvok_faults_logged_total", "counter",
                       "Faults recorded in the fault history since the program started."};
  family frames_sent{"tarvok_frames_sent_total", "counter", "Command frames sent since the program started."};
  family answers{"tarvok_answers_received_total", "counter",
                 "Answers received (up to their closing bracket) since the program started."};
  family timeouts{"tarvok_timeouts_total", "counter",
                  "Requests left unanswered until their time-out since the program started."};

  void append_to(std::string& out) const {
    for (const family* f : {&port_up, &polling, &up, &last_answer, &fault_state, &volts, &celsius, &hertz, &decibels,
                            &position, &mode, &rf, &preselect, &faults_logged, &frames_sent, &answers, &timeouts}) {
      f->append_to(out);
    }
  }
};

void add_fault_items(families& f, const status_row& row, int unit, std::string_view labels) {
  for (int field = state::first_fault_field(unit); field < state::status_field_count; ++field) {
    const state::field_entry& entry = row[field];
    add_state_set(f.fault_state, with(labels, "item", label_name(entry.label)), fault_item_states, entry.value);
  }
}

void add_switch_path(families& f, const status_row& row, std::string_view labels, std::string_view path,
                     int position_field, int mode_field) {
  const std::string on_path = with(labels, "path", path);
  add_state_set(f.position, on_path, switch_position_states, row[position_field].value);
  add_state_set(f.mode, on_path, switch_mode_states, row[mode_field].value);
}

void add_switch_values(families& f, const status_row& row, std::string_view labels) {
  for (int field = state::status_first_voltage; field <= state::status_last_voltage; ++field) {
    f.volts.add(with(labels, "supply", label_name(row[field].label)), decimal_reading(row[field].value));
  }
  add_switch_path(f, row, labels, "uplink", state::status_uls, state::status_ulm);
  add_switch_path(f, row, labels, "downlink", state::status_dls, state::status_dlm);
}

void add_transceiver_values(families& f, const status_row& row, std::string_view labels) {
  const std::string up = with(labels, "converter", "up");
  const std::string down = with(labels, "converter", "down");
  f.hertz.add(up, hertz_reading(row[state::status_ucf].value));
  f.hertz.add(down, hertz_reading(row[state::status_dcf].value));
  f.decibels.add(up, decimal_reading(row[state::status_uca].value));
  f.decibels.add(down, decimal_reading(row[state::status_dca].value));
  f.celsius.add(up, decimal_reading(row[state::status_uct].value));
  f.celsius.add(down, decimal_reading(row[state::status_dct].value));
  add_state_set(f.rf, labels, rf_states, row[state::status_rf].value);
  add_state_set(f.preselect, labels, preselect_states, row[state::status_sel].value);
}

// To the millisecond: finer would only be noise in the file.
std::optional<double> seconds_of(const std::optional<platform::Time>& t) {
  if (!t) return std::nullopt;
  return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(*t).count()) / 1000;
}

void add_device(families& f, const metrics_input& in, int unit, std::string_view installation) {
  const std::string device = with(installation, "device", devices::slot_of(unit).metric_name);
  const bool answers = !in.devices.units[unit].no_comm;
  f.up.add_flag(device, answers);
  f.last_answer.add(device, seconds_of(in.exchanges.last_answer[unit]));
  if (!answers) return;  // its values are those of its last answers, not of now
  const status_row& row = in.devices.status_fields[unit];
  if (unit == state::switch_unit) add_switch_values(f, row, device);
  else add_transceiver_values(f, row, device);
  add_fault_items(f, row, unit, device);
}

void add_activity(families& f, const program_activity& activity, std::string_view labels) {
  f.port_up.add_flag(labels, activity.port_up);
  f.polling.add_flag(labels, activity.polling);
}

void add_counters(families& f, const metrics_input& in, std::string_view labels) {
  f.faults_logged.add(labels, std::to_string(in.faults_logged));
  f.frames_sent.add(labels, std::to_string(in.exchanges.frames_sent));
  f.answers.add(labels, std::to_string(in.exchanges.answers_received));
  f.timeouts.add(labels, std::to_string(in.exchanges.timeouts));
}

}  // namespace

std::string exposition_text(const metrics_input& in) {
  const std::string installation = "installation=" + quoted(in.identity.installation);
  families f;
  add_activity(f, in.activity, installation);
  if (in.redundant) {
    for (int unit = 0; unit < state::unit_count; ++unit) add_device(f, in, unit, installation);
  } else {
    add_device(f, in, state::unit_a, installation);
  }
  add_counters(f, in, installation);
  std::string text;
  program_families(in.identity, true).append_to(text);
  f.append_to(text);
  return text;
}

std::string stopped_exposition_text(const file_identity& identity) {
  std::string text;
  program_families(identity, false).append_to(text);
  return text;
}

}  // namespace tarvok::metrics
