#include "web/routing.h"

namespace tarvok::web {
namespace {

bool answers(const route& r, std::string_view method) {
  return r.method == method || (method == "HEAD" && r.method == "GET");
}

void add_allowed(std::string& allowed, std::string_view method) {
  if (!allowed.empty()) allowed += ", ";
  allowed += method;
  if (method == "GET") allowed += ", HEAD";
}

}  // namespace

route_match match_route(std::span<const route> table, std::string_view method, std::string_view path) {
  route_match match;
  for (const route& r : table) {
    if (r.path != path) continue;
    if (answers(r, method)) match.found = &r;
    add_allowed(match.allowed, r.method);
  }
  return match;
}

response route_request(std::span<const route> table, const request& r, const face_sources& sources) {
  const route_match match = match_route(table, r.method, r.path);
  if (match.found != nullptr) return match.found->handle(r, sources);
  if (match.allowed.empty()) return error_response(404, "no such page: " + r.path);
  response refused = error_response(405, r.method + " is not allowed here: " + match.allowed);
  refused.headers.emplace_back("Allow", match.allowed);
  return refused;
}

}  // namespace tarvok::web
