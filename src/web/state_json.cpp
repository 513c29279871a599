/*
 * Turns the view structs into JSON from the inside out: state_json() calls device_json() for each
 * device, which calls field_json() and fault_item_json() for its parts. The ordered JSON type
 * keeps the keys in the order written here, and an absent number or time becomes null with its key
 * still in place.
 */
#include "web/state_json.h"

#include "view/time_text.h"

namespace tarvok::web {
namespace {

using json = nlohmann::ordered_json;

// The test on the number is for its presence, not its value: a reading of 0 goes out as 0, and
// only a missing one as null.
json field_json(const view::field_view& f) {
  return {
      {"name", f.name},
      {"page", view::page_name(f.on)},
      {"label", f.label},
      {"text", f.text},
      {"meaning", view::meaning_name(f.shows)},
      {"value", f.number ? json(*f.number) : json(nullptr)},
      {"unit", f.unit},
      {"settable", f.settable},
  };
}

json fault_item_json(const view::fault_item_view& f) {
  return {{"item", f.item}, {"text", f.text}, {"state", view::meaning_name(f.state)}};
}

// Both branches are made json because the conditional needs one common type.
json time_or_null(const std::optional<std::int64_t>& unix_ms) {
  return unix_ms ? json(view::iso8601_local(*unix_ms)) : json(nullptr);
}

json device_json(const view::device_view& d) {
  // Begun as an array because a default json is null: a device without fields then gives [] and
  // not null.
  json fields = json::array();
  for (const view::field_view& f : d.fields) fields.push_back(field_json(f));
  json faults = json::array();
  for (const view::fault_item_view& f : d.faults) faults.push_back(fault_item_json(f));
  return {
      {"slot", d.slot},
      {"name", d.name},
      {"type", d.type},
      {"address", d.address},
      {"answering", d.answering},
      {"ever_answered", d.ever_answered},
      {"stale", d.stale},
      {"duplicate_address", d.duplicate_address},
      {"identity", d.identity},
      {"status", d.status_text},
      {"last_answer", time_or_null(d.last_answer_unix_ms)},
      {"last_answer_unix_ms", d.last_answer_unix_ms ? json(*d.last_answer_unix_ms) : json(nullptr)},
      {"fields", std::move(fields)},
      {"faults", std::move(faults)},
  };
}

}  // namespace

json state_json(const view::installation_view& v) {
  json devices = json::array();
  // Gathered in the same pass as the devices, and in their order. A silent device is in both
  // lists: of two devices with one not answering, devices gets two entries and silent one slot.
  json silent = json::array();
  for (const view::device_view& d : v.devices) {
    devices.push_back(device_json(d));
    if (!d.answering) silent.push_back(d.slot);
  }
  json paths = json::array();
  for (const view::path_view& p : v.paths) paths.push_back({{"name", p.name}, {"unit", p.unit}, {"mode", p.mode}});
  return {
      {"sequence", v.sequence},
      {"configuration", v.redundant ? "redundant" : "single"},
      {"port", {{"name", v.port.name}, {"up", v.port.up}, {"baud_rate", v.baud_rate}, {"parity", v.parity}}},
      {"polling",
       {{"runs", v.polling.runs}, {"paused_by", view::pause_reason_name(v.polling.why_not)}, {"why", v.polling.text}}},
      {"devices", std::move(devices)},
      {"silent", std::move(silent)},
      {"paths", std::move(paths)},
      {"counters",
       {{"frames_sent", v.counters.frames_sent},
        {"answers_received", v.counters.answers_received},
        {"timeouts", v.counters.timeouts},
        {"faults_logged", v.counters.faults_logged}}},
      {"version", v.version},
      {"started", view::iso8601_local(v.started_unix_ms)},
      {"started_unix_ms", v.started_unix_ms},
  };
}

}  // namespace tarvok::web
