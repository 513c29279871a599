// The bodies of the command routes, read strictly: one JSON object with the
// members the route knows and no others, so that a mistyped member is told
// rather than left out unseen ("confrim": true would otherwise ask again).
//
//   a field:  {"value": "11900.000", "confirm": true}   (confirm may be left out)
//   a path:   {"unit": "B"} or {"mode": "MAN"}, and confirm as for a field
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvok::web {

inline constexpr std::size_t body_limit = 4096;  // bytes; more is refused (413) before it is read

struct field_body {
  std::string value;  // as the terminal would take it: its own checks follow
  bool confirm = false;
};

struct path_body {
  std::string field_of_switch;  // "ULS"/"DLS" for a unit, "ULM"/"DLM" for a mode
  std::string value;
  bool confirm = false;
};

template <typename Body>
struct body_reading {
  std::optional<Body> body;
  std::string error;  // what is wrong, when there is no body
};

body_reading<field_body> read_field_body(std::string_view text);
// `path` is "uplink" or "downlink".
body_reading<path_body> read_path_body(std::string_view path, std::string_view text);
// F6, F8 and F9 take nothing: no body, or an empty object.
std::string empty_body_error(std::string_view text);

}  // namespace tarvok::web
