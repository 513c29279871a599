/*
 * Keeps an installation_view in step with the device state and reports what changed. shaped_view
 * lays out devices, fields, fault items and paths with nothing read yet; update_view then
 * overwrites values in place, handing old and new ones to a change_recorder. Both passes walk the
 * rows from rows_of and fault_row in the same order, since values are matched to view entries by
 * position, not by name. build_view runs both steps without a log to make a fresh view.
 */
#include "view/view_building.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <span>

#include "devices/unit_slots.h"
#include "state/conversions.h"
#include "state/fault_texts.h"
#include "state/field_tables.h"
#include "view/view_changes.h"

namespace tarvok::view {
namespace {

// "XXX.X" and "+XX" are placeholders. "XVA" is not, for its other letters, and neither is "...",
// which has no X.
bool placeholder(std::string_view text) {
  return text.find('X') != std::string_view::npos && text.find_first_not_of("X.+ ") == std::string_view::npos;
}

std::optional<double> decimal(std::string_view text) {
  text = state::unpadded(text);
  // from_chars does not accept a leading plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  // The whole text must be consumed, so "12 V" is no number; isfinite refuses "inf" and "nan",
  // which from_chars reads.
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

// "Baud Rate = " becomes "Baud Rate"; a label without "=" is kept whole, since substr then runs to
// the end.
std::string label_of(std::string_view label) { return std::string(state::unpadded(label.substr(0, label.find('=')))); }

// A field's name, page, label, unit and whether it is settable: what a text
// is not read yet.
field_view field_shape(const state::field_entry& e, state::field_table table) {
  field_view f;
  f.name = std::string(e.name);
  f.on = page_of(table);
  f.label = label_of(e.label);
  f.shows = meaning::not_read;
  f.unit = std::string(unit_name(e.measure));
  f.settable = e.settable;
  return f;
}

// The rows a device's fields come from, in the order the view lists them.
struct field_rows {
  // The span refers to the device state's own row and copies nothing, so it must not outlive that
  // state.
  struct part {
    std::span<const state::field_entry> row;
    state::field_table table;
  };
  std::array<part, 3> parts;
  // Parts in use; for the switch unit the third one stays empty.
  std::size_t count;
};

// The status row is split at first_fault_field: the entries before it are fields, and those from
// it on belong to fault_row. The switch unit gets no preselect part.
field_rows rows_of(const state::device_state& devices, int unit) {
  const auto u = static_cast<std::size_t>(unit);
  const std::span<const state::field_entry> status(devices.status_fields[u].data(),
                                                   static_cast<std::size_t>(state::first_fault_field(unit)));
  const std::span<const state::field_entry> preselect(devices.preselect_fields[u]);
  const std::span<const state::field_entry> comm(devices.comm_fields[u]);
  if (unit == state::switch_unit) return {{{{status, state::field_table::status}, {comm, state::field_table::comm}}}, 2};
  return {{{{status, state::field_table::status},
            {preselect, state::field_table::preselect},
            {comm, state::field_table::comm}}},
          3};
}

std::span<const state::field_entry> fault_row(const state::device_state& devices, int unit) {
  const auto first = static_cast<std::size_t>(state::first_fault_field(unit));
  return std::span<const state::field_entry>(devices.status_fields[static_cast<std::size_t>(unit)]).subspan(first);
}

device_view device_shape(const view_parts& p, int unit, bool redundant) {
  device_view d;
  d.slot = std::string(devices::slot_of(unit).slot);
  d.name = std::string(devices::unit_name(unit, redundant));
  d.type = std::string(devices::type_of(unit).model);
  const field_rows rows = rows_of(p.devices, unit);
  for (std::size_t i = 0; i < rows.count; ++i) {
    for (const state::field_entry& e : rows.parts[i].row) {
      // Entries without a name get no field; update_fields must skip the same ones.
      if (!e.name.empty()) d.fields.push_back(field_shape(e, rows.parts[i].table));
    }
  }
  const std::span<const state::field_entry> faults = fault_row(p.devices, unit);
  for (std::size_t i = 0; i < faults.size(); ++i) {
    // fault_text takes the place in the whole status row, so the index within the fault part is
    // shifted back.
    const int field = state::first_fault_field(unit) + static_cast<int>(i);
    d.faults.push_back({std::string(faults[i].name), std::string(state::unpadded(state::fault_text(unit, field))),
                        meaning::not_read});
  }
  return d;
}

// Compares first, so an unchanged value is not copied.
template <typename Value>
void assign(Value& held, const Value& now) {
  if (held != now) held = now;
}

void assign_text(std::string& held, std::string_view now) {
  if (held != now) held.assign(now);
}

// Only a text that changed is read again for its meaning and number.
void update_field(field_view& f, const state::field_entry& e, const std::string& slot, change_recorder& r) {
  const std::string_view text = state::unpadded(e.value);
  if (f.text == text) return;
  // Reported before the assignment, while f.text is still the old text. A new field starts with an
  // empty text, so its first text counts as a change too.
  r.field(slot, f.name, f.text, text);
  f.text.assign(text);
  f.shows = meaning_of(text, false);
  // Placeholders and "N/A" clear the number, so no earlier reading stays beside them.
  f.number = f.shows == meaning::value ? number_of(text, e.measure) : std::nullopt;
}

void update_fields(device_view& d, const view_parts& p, int unit, change_recorder& r) {
  const field_rows rows = rows_of(p.devices, unit);
  // Moves forward only on named entries, as device_shape did when it added the fields; a different
  // skip rule here would put values under the wrong names.
  auto f = d.fields.begin();
  for (std::size_t i = 0; i < rows.count; ++i) {
    for (const state::field_entry& e : rows.parts[i].row) {
      if (!e.name.empty() && f != d.fields.end()) update_field(*f++, e, d.slot, r);
    }
  }
}

void update_fault_items(device_view& d, const view_parts& p, int unit, change_recorder& r) {
  const std::span<const state::field_entry> faults = fault_row(p.devices, unit);
  for (std::size_t i = 0; i < faults.size() && i < d.faults.size(); ++i) {
    fault_item_view& item = d.faults[i];
    const meaning before = item.state;
    // Only the state is refreshed; the item's name and text were set with the shape.
    item.state = meaning_of(faults[i].value, true);
    if (item.state != before) r.fault_item(d.slot, item, before);
  }
}

void update_device(device_view& d, const view_parts& p, int unit, change_recorder& r) {
  const auto u = static_cast<std::size_t>(unit);
  const state::unit_state& s = p.devices.units[u];
  // A duplicate address counts as not answering, even with no_comm unset.
  const bool answering = !s.no_comm && !s.duplicate_address;
  // Kept only for the event that says the device began or stopped answering.
  const std::string status_before = answering != d.answering ? d.status_text : std::string();
  const bool was_answering = d.answering;
  assign_text(d.address, state::unpadded(p.devices.comm_fields[u][state::comm_address].value));
  d.duplicate_address = s.duplicate_address;
  d.answering = answering;
  d.ever_answered = s.ever_answered;
  d.stale = s.values_stale;
  assign_text(d.identity, state::unpadded(s.identity));
  assign_text(d.status_text, state::unpadded(s.duplicate_address ? std::string_view("Duplicate Address") : s.status_text));
  // Cleared first, so a unit without a recorded answer shows no time.
  d.last_answer_unix_ms.reset();
  if (const auto& at = p.counters.last_answer[u]) {
    d.last_answer_unix_ms = std::chrono::duration_cast<std::chrono::milliseconds>(*at).count();
  }
  // Called once identity and status text are new, so the recorder sees the device as it now is,
  // with the old status text passed separately. It comes ahead of the device's field and fault
  // changes.
  if (d.answering != was_answering) r.answering(d, d.answering, status_before);
  update_fields(d, p, unit, r);
  update_fault_items(d, p, unit, r);
}

// A path's unit or mode, while the switch unit has told it.
std::string path_text(const state::field_entry& e) {
  // Placeholders and "N/A" give an empty text, which the view uses for not known.
  return meaning_of(e.value, false) == meaning::value ? std::string(state::unpadded(e.value)) : std::string();
}

// 1 gives "odd"; a code outside 0 to 2 gives an empty text.
std::string parity_name(int user_ps) {
  static constexpr std::array<std::string_view, 3> parities{"even", "odd", "none"};
  return user_ps >= 0 && user_ps < 3 ? std::string(parities[static_cast<std::size_t>(user_ps)]) : std::string();
}

}  // namespace

meaning meaning_of(std::string_view text, bool fault_item) {
  const std::string_view t = state::unpadded(text);
  // A fault item's usual texts first: the view reads every one at each refresh.
  if (fault_item && t == "FLT") return meaning::fault;
  if (fault_item && t == "OK") return meaning::ok;
  // This test and the next must precede the last return, which would report an unread or
  // unavailable fault item as ok.
  if (t.empty() || placeholder(t)) return meaning::not_read;
  if (t.find("N/A") != std::string_view::npos) return meaning::not_available;
  // For an ordinary field even "FLT" is just a value.
  if (!fault_item) return meaning::value;
  if (t == "FLT") return meaning::fault;
  if (t == "OK*") return meaning::cleared;
  return meaning::ok;
}

std::optional<double> number_of(std::string_view text, state::quantity measure) {
  const std::optional<double> n = decimal(text);
  if (!n) return std::nullopt;
  if (measure == state::quantity::megahertz) {
    // Up to this bound the result is at most 1e15, where a double still holds every whole number
    // exactly.
    if (std::abs(*n) > 1e9) return std::nullopt;
    // Megahertz become whole hertz: 14125.5 gives 14125500000.
    return std::round(*n * 1e6);
  }
  return n;
}

namespace {

// The order is that of v.devices: update_view pairs the two by index.
constexpr std::array<int, 3> redundant_units{state::switch_unit, state::unit_a, state::unit_b};
constexpr std::array<int, 1> single_units{state::unit_a};

// The span refers to constants of static lifetime, so it may be returned.
std::span<const int> units_of(bool redundant) {
  if (redundant) return redundant_units;
  return single_units;
}

void update_paths(installation_view& v, const view_parts& p, change_recorder& r) {
  // A single installation has no paths, and the switch unit's row is not read for it.
  if (v.paths.empty()) return;
  const state::status_row& s = p.devices.status_fields[state::switch_unit];
  const std::array<path_view, 2> now{{{"uplink", path_text(s[state::status_uls]), path_text(s[state::status_ulm])},
                                      {"downlink", path_text(s[state::status_dls]), path_text(s[state::status_dlm])}}};
  for (std::size_t i = 0; i < now.size() && i < v.paths.size(); ++i) {
    // The recorder needs the held path as it was, so this call stays ahead of the assignments.
    r.path(v.paths[i], now[i]);
    assign(v.paths[i].unit, now[i].unit);
    assign(v.paths[i].mode, now[i].mode);
  }
}

// The devices and paths the installation has, every value not read yet.
installation_view shaped_view(const view_parts& p) {
  installation_view v;
  v.redundant = p.config.setup.redundant_flag == 1;
  for (int unit : units_of(v.redundant)) v.devices.push_back(device_shape(p, unit, v.redundant));
  if (v.redundant) v.paths = {{"uplink", "", ""}, {"downlink", "", ""}};
  v.port = p.port;
  v.polling = p.polling;
  return v;
}

}  // namespace

std::size_t update_view(installation_view& v, const view_parts& p, std::int64_t unix_ms, event_log* log) {
  change_recorder r(log, unix_ms);
  // The installation's shape is set at start-up; a view of another one is made anew.
  if (v.redundant != (p.config.setup.redundant_flag == 1) || v.devices.size() != units_of(v.redundant).size()) {
    // shaped_view fills in the new port and polling state. The old ones are put back so that the
    // recorder below still compares against what the view held. A default-constructed view has no
    // devices and so takes this branch on its first update.
    const port_view port = v.port;
    const polling_view polling = v.polling;
    v = shaped_view(p);
    v.port = port;
    v.polling = polling;
  }
  // Both calls need the old state, so they come before the two assignments.
  r.port(v.port, p.port);
  r.polling(v.polling, p.polling);
  v.port = p.port;
  v.polling = p.polling;
  assign_text(v.baud_rate, state::unpadded(p.config.baud_text));
  assign(v.parity, parity_name(p.config.setup.user_ps));
  const std::span<const int> units = units_of(v.redundant);
  // The check above made both lists equally long, so the index fits v.devices.
  for (std::size_t i = 0; i < units.size(); ++i) update_device(v.devices[i], p, units[i], r);
  update_paths(v, p, r);
  // Counters, like the baud rate, parity and version, are overwritten without telling the
  // recorder, so they do not add to the returned count.
  v.counters = {p.counters.frames_sent, p.counters.answers_received, p.counters.timeouts, p.faults_logged};
  assign_text(v.version, p.version);
  v.started_unix_ms = p.started_unix_ms;
  return r.count();
}

installation_view build_view(const view_parts& p) {
  installation_view v = shaped_view(p);
  // The shape holds no values yet; this pass fills them in. With a null log and time 0 it serves
  // only for the values.
  update_view(v, p, 0, nullptr);
  return v;
}

}  // namespace tarvok::view
