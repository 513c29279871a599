#include "metrics/exposition.h"

#include <array>
#include <charconv>
#include <chrono>
#include <optional>

#include "metrics/field_readings.h"
#include "state/field_tables.h"

namespace tarvok::metrics {
namespace {

using state::status_row;

constexpr std::array<std::string_view, state::unit_count> device_names{"switch", "unit_a", "unit_b"};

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
  void add(std::string_view labels, std::optional<int> value) {
    if (value) add(labels, std::to_string(*value));
  }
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

struct families {
  family up{"tarvok_device_up", "gauge",
            "1 while the device answers; 0 from the start until its equipment-type answer, and after a time-out."};
  family last_answer{"tarvok_device_last_answer_timestamp_seconds", "gauge",
                     "Time of the device's last answer, in seconds since 1970-01-01 UTC."};
  family fault_state{"tarvok_fault_state", "gauge",
                     "Fault item: 0 ok, 1 fault, 2 cleared but latched until the faults are cleared (OK*), "
                     "3 not available."};
  family volts{"tarvok_supply_volts", "gauge", "Supply voltage measured by the switch unit, in volts."};
  family celsius{"tarvok_temperature_celsius", "gauge", "Converter temperature (UCT, DCT), in degrees Celsius."};
  family megahertz{"tarvok_frequency_megahertz", "gauge", "Converter frequency (UCF, DCF), in MHz."};
  family decibels{"tarvok_attenuation_decibels", "gauge", "Converter attenuation (UCA, DCA), in dB."};
  family position{"tarvok_switch_position", "gauge", "Transceiver the switch unit has on line: 1 unit A, 2 unit B."};
  family auto_mode{"tarvok_switch_auto_mode", "gauge", "Switch unit's mode: 1 automatic, 0 manual."};
  family rf{"tarvok_rf_state", "gauge", "RF output: 0 off, 1 warming up, 2 on."};
  family preselect{"tarvok_preselect_selected", "gauge", "Selected pre-select: 1 to 3, 0 none."};
  family faults_logged{"tarvok_faults_logged_total", "counter",
                       "Faults recorded in the fault history since the program started."};
  family frames_sent{"tarvok_frames_sent_total", "counter", "Command frames sent since the program started."};
  family answers{"tarvok_answers_received_total", "counter",
                 "Answers received (up to their closing bracket) since the program started."};
  family timeouts{"tarvok_timeouts_total", "counter",
                  "Requests left unanswered until their time-out since the program started."};

  void append_to(std::string& out) const {
    for (const family* f : {&up, &last_answer, &fault_state, &volts, &celsius, &megahertz, &decibels, &position,
                            &auto_mode, &rf, &preselect, &faults_logged, &frames_sent, &answers, &timeouts}) {
      f->append_to(out);
    }
  }
};

std::string with(std::string_view labels, std::string_view name, std::string_view value) {
  return std::string(labels) + "," + std::string(name) + "=" + quoted(value);
}

void add_fault_items(families& f, const status_row& row, int unit, std::string_view labels) {
  for (int field = state::first_fault_field(unit); field < state::status_field_count; ++field) {
    const state::field_entry& entry = row[field];
    f.fault_state.add(with(labels, "item", label_name(entry.label)), fault_state_code(entry.value));
  }
}

void add_switch_values(families& f, const status_row& row, std::string_view labels) {
  for (int field = state::status_first_voltage; field <= state::status_last_voltage; ++field) {
    f.volts.add(with(labels, "supply", label_name(row[field].label)), decimal_reading(row[field].value));
  }
  f.position.add(with(labels, "path", "uplink"), switch_position_code(row[state::status_uls].value));
  f.position.add(with(labels, "path", "downlink"), switch_position_code(row[state::status_dls].value));
  f.auto_mode.add(with(labels, "path", "uplink"), switch_mode_code(row[state::status_ulm].value));
  f.auto_mode.add(with(labels, "path", "downlink"), switch_mode_code(row[state::status_dlm].value));
}

void add_transceiver_values(families& f, const status_row& row, std::string_view labels) {
  const std::string up = with(labels, "converter", "up");
  const std::string down = with(labels, "converter", "down");
  f.megahertz.add(up, decimal_reading(row[state::status_ucf].value));
  f.megahertz.add(down, decimal_reading(row[state::status_dcf].value));
  f.decibels.add(up, decimal_reading(row[state::status_uca].value));
  f.decibels.add(down, decimal_reading(row[state::status_dca].value));
  f.celsius.add(up, decimal_reading(row[state::status_uct].value));
  f.celsius.add(down, decimal_reading(row[state::status_dct].value));
  f.rf.add(labels, rf_state_code(row[state::status_rf].value));
  f.preselect.add(labels, preselect_code(row[state::status_sel].value));
}

// To the millisecond: finer would only be noise in the file.
std::optional<double> seconds_of(const std::optional<platform::Time>& t) {
  if (!t) return std::nullopt;
  return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(*t).count()) / 1000;
}

void add_device(families& f, const metrics_input& in, int unit, std::string_view installation) {
  const std::string device = with(installation, "device", device_names[unit]);
  const bool answers = !in.devices.units[unit].no_comm;
  f.up.add(device, std::optional<int>(answers ? 1 : 0));
  f.last_answer.add(device, seconds_of(in.exchanges.last_answer[unit]));
  if (!answers) return;  // its values are those of its last answers, not of now
  const status_row& row = in.devices.status_fields[unit];
  if (unit == state::switch_unit) add_switch_values(f, row, device);
  else add_transceiver_values(f, row, device);
  add_fault_items(f, row, unit, device);
}

void add_counters(families& f, const metrics_input& in, std::string_view labels) {
  f.faults_logged.add(labels, std::to_string(in.faults_logged));
  f.frames_sent.add(labels, std::to_string(in.exchanges.frames_sent));
  f.answers.add(labels, std::to_string(in.exchanges.answers_received));
  f.timeouts.add(labels, std::to_string(in.exchanges.timeouts));
}

}  // namespace

std::string exposition_text(const metrics_input& in) {
  const std::string installation = "installation=" + quoted(in.installation);
  families f;
  if (in.redundant) {
    for (int unit = 0; unit < state::unit_count; ++unit) add_device(f, in, unit, installation);
  } else {
    add_device(f, in, state::unit_a, installation);
  }
  add_counters(f, in, installation);
  std::string text;
  f.append_to(text);
  return text;
}

}  // namespace tarvok::metrics
