/*
 * Builds the metrics text in memory from a view of the installation. exposition_text first
 * collects samples in one `families` object and renders it only at the end, because several
 * devices add to the same family while the format wants a family's samples together under one
 * header. Labels grow from the outside in, from installation to device to path, supply, converter
 * or item, and each helper extends the prefix it is given. A reading without a value adds no
 * sample. stopped_exposition_text renders only the program's own families.
 */
#include "metrics/exposition.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <span>

#include "devices/unit_slots.h"
#include "metrics/field_readings.h"

namespace tarvok::metrics {
namespace {


// Shortest text that reads back as the same double, whatever the locale: 12.5 gives "12.5", but
// 14000000000 gives "1.4e+10". The longest such text has 24 characters, so 32 are enough and the
// error code is not looked at.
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
    // A raw line feed would end the sample line early, so it becomes a backslash and an "n".
    text += c == '\n' ? std::string_view("\\n") : std::string_view(&c, 1);
  }
  return text + '"';
}

// One metric family; its HELP and TYPE lines are written only when it has samples.
class family {
 public:
  family(std::string_view name, std::string_view type, std::string_view help) : name_(name), type_(type), help_(help) {}

  // Labels go in as they are, so the caller must have quoted and escaped their values already.
  void add(std::string_view labels, std::string_view value) {
    samples_.append(name_).append("{").append(labels).append("} ").append(value).append("\n");
  }
  // The optional's type picks the number format: doubles may get an exponent, integers are written
  // in full. A bare number fits both overloads and does not compile.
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
    // The help text is not escaped, so it must hold no backslash or line feed.
    out.append("# HELP ").append(name_).append(" ").append(help_).append("\n");
    out.append("# TYPE ").append(name_).append(" ").append(type_).append("\n");
    out.append(samples_);
  }

 private:
  // Views, not copies: the texts must outlive the family, as the string literals used below do.
  std::string_view name_;
  std::string_view type_;
  std::string_view help_;
  // Finished sample lines, in the order they were added; nothing clears them, so a family serves
  // for one text.
  std::string samples_;
};

// Puts a comma before the new label, so `labels` must not be empty: installation="x" with device
// and unit_a gives installation="x",device="unit_a". Only the value is escaped, not the name.
std::string with(std::string_view labels, std::string_view name, std::string_view value) {
  return std::string(labels) + "," + std::string(name) + "=" + quoted(value);
}

// A state set: one series per state, 1 for the state the field shows and 0
// for the others; none at all while it shows no state (a placeholder).
void add_state_set(family& f, std::string_view labels, std::span<const choice_state> states, std::string_view text) {
  const std::optional<std::size_t> shown = state_shown(states, text);
  if (!shown) return;
  // For the RF text "WRM" this gives off 0, warming_up 1, on 0.
  for (std::size_t i = 0; i < states.size(); ++i) f.add_flag(with(labels, "state", states[i].state), i == *shown);
}

// What the program itself says, whether it runs or has stopped.
struct program_families {
  family up{"tarvok_up", "gauge", "1 while tarvok runs; 0 in the file it leaves at a clean exit."};
  family build_info{"tarvok_build_info", "gauge", "The running tarvok's version, in the version label; always 1."};

  program_families(const file_identity& identity, bool running) {
    const std::string installation = "installation=" + quoted(identity.installation);
    up.add_flag(installation, running);
    // The version is carried by the label, so the value stays 1 in the stopped text too.
    build_info.add_flag(with(installation, "version", identity.version), true);
  }
  void append_to(std::string& out) const {
    up.append_to(out);
    build_info.append_to(out);
  }
};

// Kept apart from program_families so that the stopped text can be made without any of these.
struct families {
  family port_up{"tarvok_port_up", "gauge",
                 "1 while the serial port is open and working; 0 while it is lost and being reopened."};
  family polling{"tarvok_polling", "gauge",
                 "1 while the poll rotation runs, also behind the fault log and key definitions pages; 0 while "
                 "nothing is polled: terminal mode has the line, or an edit holds polling (a value being typed "
                 "or programmed, a communication search)."};
  family up{"tarvok_device_up", "gauge",
            "1 while the device answers (its last poll had an answer); 0 from the start until its equipment-type "
            "answer, and after a time-out."};
  family last_answer{"tarvok_device_last_answer_timestamp_seconds", "gauge",
                     "Time of the device's last answer, in seconds since 1970-01-01 UTC."};
  family fault_state{"tarvok_fault_state", "gauge",
                     "Fault item's state at the device's last poll, 1 for the one it is in: ok, fault, cleared "
                     "(cleared but latched until the faults are cleared, OK*), not_available."};
  family volts{"tarvok_supply_volts", "gauge", "Supply voltage measured by the switch unit at its last poll, in volts."};
  family celsius{"tarvok_temperature_celsius", "gauge", "Converter temperature (UCT, DCT) at the last poll, in degrees Celsius."};
  family hertz{"tarvok_frequency_hertz", "gauge", "Converter frequency (UCF, DCF) at the last poll, in hertz."};
  family decibels{"tarvok_attenuation_decibels", "gauge", "Converter attenuation (UCA, DCA) at the last poll, in decibels."};
  family position{"tarvok_switch_position", "gauge",
                  "Transceiver the switch unit had on line for the path at its last poll, 1 for that one: unit_a, "
                  "unit_b."};
  family mode{"tarvok_switch_mode", "gauge", "Switch unit's mode for the path at its last poll, 1 for the one in force: automatic, manual."};
  family rf{"tarvok_rf_state", "gauge", "RF output's state at the last poll, 1 for the one it is in: off, warming_up, on."};
  family preselect{"tarvok_preselect_selected", "gauge", "Selected pre-select at the last poll, 1 for the selected one: none, 1, 2, 3."};
  family faults_logged{"tarvok_faults_logged_total", "counter",
                       "Faults recorded in the fault history since the program started."};
  family frames_sent{"tarvok_frames_sent_total", "counter", "Command frames sent since the program started."};
  family answers{"tarvok_answers_received_total", "counter",
                 "Answers received (up to their closing bracket) since the program started."};
  family timeouts{"tarvok_timeouts_total", "counter",
                  "Requests left unanswered until their time-out since the program started."};

  void append_to(std::string& out) const {
    // Sets the order in the text. A family missing from this list would collect samples that are
    // never written.
    for (const family* f : {&port_up, &polling, &up, &last_answer, &fault_state, &volts, &celsius, &hertz, &decibels,
                            &position, &mode, &rf, &preselect, &faults_logged, &frames_sent, &answers, &timeouts}) {
      f->append_to(out);
    }
  }
};

// These names must equal the `state` values of fault_item_states, which add_fault_items compares
// them with; a differing name would leave an item's series all 0. Empty stands for a meaning that
// is no fault state.
std::string_view state_name(view::meaning m) {
  switch (m) {
    case view::meaning::ok: return "ok";
    case view::meaning::fault: return "fault";
    case view::meaning::cleared: return "cleared";
    case view::meaning::not_available: return "not_available";
    default: return "";
  }
}

// A fault item's state set: nothing while it has not been read.
void add_fault_items(families& f, const view::device_view& d, std::string_view labels) {
  for (const view::fault_item_view& item : d.faults) {
    const std::string_view shown = state_name(item.state);
    if (shown.empty()) continue;
    const std::string on_item = with(labels, "item", item.item);
    // Compared by state name, since the item carries a meaning and not a field text. A cleared
    // fault gives cleared 1 and the other three 0.
    for (const choice_state& s : fault_item_states) f.fault_state.add_flag(with(on_item, "state", s.state), s.state == shown);
  }
}

// None both when the device has no such field and when the field holds no number.
std::optional<double> number(const view::device_view& d, std::string_view field) {
  const view::field_view* f = view::find_field(d, field);
  return f != nullptr ? f->number : std::nullopt;
}

// An absent field gives an empty text, which no state table lists, so its state set is left out.
// The result is a view: use it while the device view lives.
std::string_view text(const view::device_view& d, std::string_view field) {
  const view::field_view* f = view::find_field(d, field);
  return f != nullptr ? std::string_view(f->text) : std::string_view();
}

// Rounds to the nearest integer, halves away from zero. The value must fit 64 bits.
std::optional<std::int64_t> whole(std::optional<double> value) {
  if (!value) return std::nullopt;
  return std::llround(*value);
}

void add_paths(families& f, const view::installation_view& v, std::string_view labels) {
  for (const view::path_view& p : v.paths) {
    const std::string on_path = with(labels, "path", p.name);
    add_state_set(f.position, on_path, switch_position_states, p.unit);
    add_state_set(f.mode, on_path, switch_mode_states, p.mode);
  }
}

void add_switch_values(families& f, const view::device_view& d, std::string_view labels) {
  for (const view::field_view& field : d.fields) {
    // Chosen by unit, not by name, so each field in volts becomes a series with its name as the
    // `supply` label.
    if (field.unit == "V") f.volts.add(with(labels, "supply", field.name), field.number);
  }
}

void add_transceiver_values(families& f, const view::device_view& d, std::string_view labels) {
  const std::string up = with(labels, "converter", "up");
  const std::string down = with(labels, "converter", "down");
  // Made whole so that add writes all the digits: 14000000000 and not 1.4e+10.
  f.hertz.add(up, whole(number(d, "UCF")));
  f.hertz.add(down, whole(number(d, "DCF")));
  f.decibels.add(up, number(d, "UCA"));
  f.decibels.add(down, number(d, "DCA"));
  f.celsius.add(up, number(d, "UCT"));
  f.celsius.add(down, number(d, "DCT"));
  add_state_set(f.rf, labels, rf_states, text(d, "RF"));
  add_state_set(f.preselect, labels, preselect_states, text(d, "SEL"));
}

// To the millisecond: finer would only be noise in the file.
std::optional<double> seconds_of(const std::optional<std::int64_t>& unix_ms) {
  if (!unix_ms) return std::nullopt;
  // 1700000000123 ms becomes 1700000000.123.
  return static_cast<double>(*unix_ms) / 1000;
}

void add_device(families& f, const view::installation_view& v, const view::device_view& d,
                std::string_view installation) {
  // Any slot other than "switch" and "A" counts as unit B.
  const int unit = d.slot == "switch" ? devices::switch_unit : d.slot == "A" ? devices::unit_a : devices::unit_b;
  const std::string device = with(installation, "device", devices::slot_of(unit).metric_name);
  // These two come before the early return, so that a silent device still reports them.
  f.up.add_flag(device, d.answering);
  f.last_answer.add(device, seconds_of(d.last_answer_unix_ms));
  if (!d.answering) return;  // its values are those of its last answers, not of now
  if (unit == devices::switch_unit) {
    add_switch_values(f, d, device);
    // The paths belong to the installation's view, but the switch unit reports them: added here,
    // they drop out when it stops answering.
    add_paths(f, v, device);
  } else {
    add_transceiver_values(f, d, device);
  }
  add_fault_items(f, d, device);
}

// Polling goes on while the port is lost: what the operator holds is what the file says.
void add_activity(families& f, const view::installation_view& v, std::string_view labels) {
  f.port_up.add_flag(labels, v.port.up);
  // With the port lost, port_up is 0 and polling 1; with polling stopped for another reason,
  // polling is 0.
  f.polling.add_flag(labels, v.polling.runs || v.polling.why_not == view::pause_reason::port_lost);
}

// Passed on as finished text, so a count of zero still makes a sample.
void add_counters(families& f, const view::counters_view& c, std::string_view labels) {
  f.faults_logged.add(labels, std::to_string(c.faults_logged));
  f.frames_sent.add(labels, std::to_string(c.frames_sent));
  f.answers.add(labels, std::to_string(c.answers_received));
  f.timeouts.add(labels, std::to_string(c.timeouts));
}

}  // namespace

std::string exposition_text(const view::installation_view& v, const file_identity& identity) {
  const std::string installation = "installation=" + quoted(identity.installation);
  families f;
  add_activity(f, v, installation);
  for (const view::device_view& d : v.devices) add_device(f, v, d, installation);
  add_counters(f, v.counters, installation);
  std::string text;
  // The program's families come first and are rendered from a temporary, which is done with after
  // this line.
  program_families(identity, true).append_to(text);
  f.append_to(text);
  return text;
}

std::string stopped_exposition_text(const file_identity& identity) {
  std::string text;
  // The installation label is built as in the running text, so the 0 continues the same
  // `tarvok_up` series.
  program_families(identity, false).append_to(text);
  return text;
}

}  // namespace tarvok::metrics
