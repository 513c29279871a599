/*
 * Decides whether a setting would take traffic down and, if so, words what will happen; an empty
 * optional means there is nothing to warn of. The judgement rests on the installation view passed
 * in, and no state is kept between calls. traffic_warning looks the device up, tests the settings
 * of the shared line first, then the switch unit's path selections, and leaves the rest to the
 * transceiver check, which depends on the paths that slot carries.
 */
#include "commands/traffic_warnings.h"

#include <vector>

namespace tarvok::commands {
namespace {

std::string capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// The paths a transceiver carries: every one the switch has on it; the single
// transceiver carries both.
std::vector<std::string> paths_carried(const view::installation_view& v, std::string_view slot) {
  if (!v.redundant) return {"uplink", "downlink"};
  std::vector<std::string> carried;
  for (const view::path_view& p : v.paths) {
    if (p.unit == slot) carried.push_back(p.name);
  }
  return carried;
}

bool carries(const std::vector<std::string>& paths, std::string_view path) {
  for (const std::string& p : paths) {
    if (p == path) return true;
  }
  return false;
}

// As a sentence begins with it: "Unit A", "The transceiver".
std::string named(const view::device_view& d) { return d.name == "transceiver" ? "The transceiver" : capitalised(d.name); }

std::string carrier_sentence(const view::device_view& d, std::string_view path) {
  return named(d) + " carries the " + std::string(path);
}

std::optional<std::string> transceiver_warning(const view::installation_view& v, const view::device_view& d,
                                               std::string_view field, std::string_view value) {
  const std::vector<std::string> paths = paths_carried(v, d.slot);
  // Both cases need the uplink: a unit that carries just the downlink gets no warning for them.
  // Two letters tell OFF from ON, so "OF" already matches while "O" does not.
  if ((field == "UCF" || (field == "RF" && value.starts_with("OF"))) && carries(paths, "uplink")) {
    const char* what = field == "UCF" ? "a new UCF turns its carrier off" : "RF OFF turns its carrier off";
    return carrier_sentence(d, "uplink") + ": " + what + ".";
  }
  if (field == "DCF" && carries(paths, "downlink")) {
    return carrier_sentence(d, "downlink") + ": a new DCF moves its receiver off the carrier.";
  }
  return std::nullopt;
}

const view::fault_item_view* item(const view::device_view& d, std::string_view name) {
  for (const view::fault_item_view& f : d.faults) {
    if (f.item == name) return &f;
  }
  return nullptr;
}

std::optional<std::string> path_warning(const view::installation_view& v, std::string_view field,
                                        std::string_view value) {
  const std::string path = field == "ULS" ? "uplink" : "downlink";
  for (const view::path_view& p : v.paths) {
    // With the uplink on A, ULS to "B" goes on to the checks below, while "A" moves nothing and is
    // passed over, as is a path with no unit.
    if (p.name != path || p.unit.empty() || p.unit == value.substr(0, 1)) continue;
    const view::device_view* on = view::find_device(v, p.unit);
    if (on == nullptr || !on->answering) return std::nullopt;
    // An item missing from the view gives null, which counts as no fault below, so the warning is
    // still given.
    const view::fault_item_view* fault = item(*on, path == "uplink" ? "UL" : "DL");
    if (fault != nullptr && fault->state == view::meaning::fault) return std::nullopt;
    return named(*on) + " carries the " + path + " and has no fault: the " + path + " moves to unit " +
           std::string(value.substr(0, 1)) + ".";
  }
  return std::nullopt;
}

// The device the PC's line ends at: a new rate or parity moves the whole line.
std::optional<std::string> line_warning(std::string_view field) {
  const char* what = field == "BR" ? "A new baud rate" : "A new parity";
  return std::string(what) + " moves the whole line: a device that does not follow is lost.";
}

}  // namespace

std::optional<std::string> traffic_warning(const view::installation_view& v, std::string_view slot,
                                           std::string_view field, std::string_view value) {
  const view::device_view* d = view::find_device(v, slot);
  if (d == nullptr) return std::nullopt;
  const bool line_device = v.redundant ? slot == "switch" : slot == "A";
  // Must stay ahead of the switch branch, which returns nothing for BR and PS. In a redundant
  // installation BR on unit A passes both and ends in the transceiver check, which has no case for
  // it.
  if (line_device && (field == "BR" || field == "PS")) return line_warning(field);
  if (slot == "switch") {
    if (field == "ULS" || field == "DLS") return path_warning(v, field, value);
    return std::nullopt;
  }
  return transceiver_warning(v, *d, field, value);
}

}  // namespace tarvok::commands
