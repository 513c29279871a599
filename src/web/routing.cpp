/*
 * Turns a request into a response by way of a table of routes. match_route() walks the table,
 * fits() compares each route's path and collects what its "{}" segments took, and route_request()
 * then refuses or calls the handler found. takes_body() asks the same match, so both settle on the
 * same route for the same method and path.
 */
#include "web/routing.h"

namespace tarvok::web {
namespace {

bool answers(const route& r, std::string_view method) {
  return r.method == method || (method == "HEAD" && r.method == "GET");
}

// HEAD is listed along with GET because answers() lets a GET route take it: a path with a GET and
// then a POST route gives "GET, HEAD, POST".
void add_allowed(std::string& allowed, std::string_view method) {
  if (!allowed.empty()) allowed += ", ";
  allowed += method;
  if (method == "GET") allowed += ", HEAD";
}

std::string_view next_segment(std::string_view& rest) {
  const std::size_t slash = rest.find('/');
  const std::string_view segment = rest.substr(0, slash);
  rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  return segment;
}

// The pattern's "{}" segments as `path` fills them; false when it does not fit.
bool fits(std::string_view pattern, std::string_view path, std::vector<std::string>& values) {
  if (pattern.find("{}") == std::string_view::npos) return pattern == path;
  if (!pattern.starts_with('/') || !path.starts_with('/')) return false;
  pattern.remove_prefix(1);
  path.remove_prefix(1);
  values.clear();
  for (;;) {
    // Both ends are noted before next_segment() cuts, since an empty rest afterwards could mean no
    // slash or a trailing one. With "/a/{}" against "/a/x/" the pattern ends at "{}" but the path
    // does not end at "x", so it does not fit.
    const bool pattern_ends = pattern.find('/') == std::string_view::npos;
    const bool path_ends = path.find('/') == std::string_view::npos;
    const std::string_view want = next_segment(pattern);
    const std::string_view got = next_segment(path);
    if (want == "{}") {
      // An empty segment fills no "{}": "/a/" does not fit "/a/{}".
      if (got.empty()) return false;
      values.emplace_back(got);
    } else if (want != got) {
      return false;
    }
    if (pattern_ends || path_ends) return pattern_ends && path_ends;
  }
}

}  // namespace

route_match match_route(std::span<const route> table, std::string_view method, std::string_view path) {
  route_match match;
  std::vector<std::string> values;
  for (const route& r : table) {
    if (!fits(r.path, path, values)) continue;
    // The first route that answers wins; the loop still goes on, so that allowed takes in the
    // methods of later routes.
    if (answers(r, method) && match.found == nullptr) {
      match.found = &r;
      match.values = values;
    }
    add_allowed(match.allowed, r.method);
  }
  return match;
}

bool takes_body(std::span<const route> table, std::string_view method, std::string_view path) {
  const route_match match = match_route(table, method, path);
  return match.found != nullptr && match.found->access == route_access::command;
}

response unauthorized(response refusal) {
  refusal.headers.emplace_back("WWW-Authenticate", std::string(bearer_challenge));
  return refusal;
}

response route_request(std::span<const route> table, const request& r, const face_sources& sources) {
  const route_match match = match_route(table, r.method, r.path);
  if (match.found == nullptr) {
    if (match.allowed.empty()) return error_response(404, "no such page: " + r.path);
    response refused = error_response(405, r.method + " is not allowed here: " + match.allowed);
    refused.headers.emplace_back("Allow", match.allowed);
    return refused;
  }
  if (match.found->access == route_access::reading) {
    const access_decision d = check_reading(r, sources.access);
    if (d.refusal != access_refusal::none) return unauthorized(error_response(status_of(d.refusal), d.words));
  }
  if (match.values.empty()) return match.found->handle(r, sources);
  // The request is const, so the values go into a copy, made only when there are some.
  request with_values = r;
  with_values.path_values = match.values;
  return match.found->handle(with_values, sources);
}

}  // namespace tarvok::web
