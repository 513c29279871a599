/*
 * Looks up a request's arguments and headers and builds plain-text and JSON responses. Both
 * lookups return a view into the request's own strings, valid only while the request lives
 * unchanged.
 */
#include "web/http_exchange.h"

#include <algorithm>

#include "web/json_text.h"

namespace tarvok::web {
bool equal_ignoring_case(std::string_view a, std::string_view b) {
  // Sizes first: std::equal reads as many characters of b as a has, and would run past a shorter
  // b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
         });
}

std::optional<std::string_view> request::argument(std::string_view name) const {
  for (const auto& [key, value] : query) {
    if (key == name) return value;
  }
  return std::nullopt;
}

std::optional<std::string_view> request::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (equal_ignoring_case(key, name)) return value;
  }
  return std::nullopt;
}

response text_response(int status, std::string_view text) {
  response r;
  r.status = status;
  r.content_type = "text/plain; charset=utf-8";
  r.body = std::string(text) + "\n";
  return r;
}

response error_response(int status, std::string_view message) {
  response r;
  r.status = status;
  r.content_type = "application/json";
  // json_text escapes quotes and replaces bytes that are not UTF-8, so the body stays valid JSON.
  r.body = json_text({{"error", message}}) + "\n";
  return r;
}

}  // namespace tarvok::web
