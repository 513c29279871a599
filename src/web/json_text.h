// JSON as the face writes it: compact, and never refused for what a device
// sent: bytes that are not UTF-8 become U+FFFD rather than an exception.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace tarvok::web {

inline std::string json_text(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace tarvok::web
