/*
 * Turns the bodies of command requests into typed values or the words of an error. The text is
 * first parsed and its member names checked, then the members are read one by one, and the first
 * error found ends the reading. Values stay strings: whether a device takes them is not judged
 * here.
 */
#include "web/command_body.h"

#include <initializer_list>

#include <nlohmann/json.hpp>

namespace tarvok::web {
namespace {

using json = nlohmann::json;

struct parsed {
  json object;
  std::string error;
};

// One JSON object of the members `known`.
parsed object_of(std::string_view text, std::initializer_list<std::string_view> known) {
  // The last argument turns exceptions off, so text that does not parse comes back as a discarded
  // value.
  json j = json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) return {{}, "the body is no JSON"};
  if (!j.is_object()) return {{}, "the body is no JSON object"};
  for (const auto& [name, value] : j.items()) {
    bool is_known = false;
    for (const std::string_view k : known) is_known |= name == k;
    if (!is_known) return {{}, "the body has a member \"" + name + "\" that this command does not take"};
  }
  return {std::move(j), ""};
}

// "confirm": a boolean when given.
std::optional<std::string> confirm_error(const json& j, bool& confirm) {
  const auto at = j.find("confirm");
  if (at == j.end()) return std::nullopt;
  if (!at->is_boolean()) return "\"confirm\" is true or false";
  // Written only when the member is there, so the caller's default of false holds otherwise.
  confirm = at->get<bool>();
  return std::nullopt;
}

// A member that must be a string, when given.
std::optional<std::string> text_member(const json& j, const char* name, std::string& error) {
  // Nothing returned has two meanings: the member is missing, or it is no string and `error` is
  // set. Callers therefore look at `error` before they treat the member as missing.
  const auto at = j.find(name);
  if (at == j.end()) return std::nullopt;
  if (!at->is_string()) {
    error = std::string("\"") + name + "\" is a string, as the terminal takes it (\"14250.000\", not 14250)";
    return std::nullopt;
  }
  return at->get<std::string>();
}

}  // namespace

body_reading<field_body> read_field_body(std::string_view text) {
  parsed p = object_of(text, {"value", "confirm"});
  if (!p.error.empty()) return {std::nullopt, p.error};
  field_body body;
  std::string error;
  const std::optional<std::string> value = text_member(p.object, "value", error);
  if (!error.empty()) return {std::nullopt, error};
  if (!value) return {std::nullopt, "the body needs \"value\""};
  body.value = *value;
  if (auto wrong = confirm_error(p.object, body.confirm)) return {std::nullopt, *wrong};
  return {body, ""};
}

body_reading<path_body> read_path_body(std::string_view path, std::string_view text) {
  parsed p = object_of(text, {"unit", "mode", "confirm"});
  if (!p.error.empty()) return {std::nullopt, p.error};
  std::string error;
  const std::optional<std::string> unit = text_member(p.object, "unit", error);
  const std::optional<std::string> mode = error.empty() ? text_member(p.object, "mode", error) : std::nullopt;
  if (!error.empty()) return {std::nullopt, error};
  // Equal means both given or neither, and each is refused.
  if (unit.has_value() == mode.has_value()) return {std::nullopt, "the body needs \"unit\" or \"mode\", one of them"};
  // Any path but "uplink" counts as downlink here, so the caller must have checked the word. For
  // uplink, {"mode": "MAN"} becomes field ULM with value MAN.
  const std::string prefix = path == "uplink" ? "UL" : "DL";
  path_body body{prefix + (unit ? "S" : "M"), unit ? *unit : *mode, false};
  if (auto wrong = confirm_error(p.object, body.confirm)) return {std::nullopt, *wrong};
  return {body, ""};
}

std::string empty_body_error(std::string_view text) {
  // Blanks and line ends alone count as no body. Anything else must be an empty object: {} passes,
  // {"confirm": true} is refused as an unknown member.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return "";
  const parsed p = object_of(text, {});
  return p.error;
}

}  // namespace tarvok::web
