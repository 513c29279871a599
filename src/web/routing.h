// Routes: a table of method, path and handler. Only the paths of the table
// exist (404 for any other; nothing is ever looked up in the file system);
// a path with other methods gives 405 and the ones it has. HEAD is GET
// without the body. A segment "{}" of a route's path matches any one
// segment, which the handler finds in request.path_values.
//
// Reading needs a viewer's token when the face is told so; /healthz never
// does (a liveness probe sends none). A command route checks its operator's
// token itself: it knows what was tried, for the audit of a refusal.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "web/face_sources.h"
#include "web/http_exchange.h"

namespace tarvok::web {

using route_handler = response (*)(const request&, const face_sources&);

enum class route_access { open, reading, command };

struct route {
  std::string_view method;  // "GET" answers HEAD too
  std::string_view path;    // exact, but for its "{}" segments
  route_handler handle;
  route_access access = route_access::reading;
};

struct route_match {
  const route* found = nullptr;  // null: none for this method
  std::string allowed;           // the path's methods ("GET, HEAD"); empty: no such path
  std::vector<std::string> values;  // of the found route's "{}" segments
};

route_match match_route(std::span<const route> table, std::string_view method, std::string_view path);
// Whether a request will be answered by a route that takes its body.
bool takes_body(std::span<const route> table, std::string_view method, std::string_view path);
response route_request(std::span<const route> table, const request& r, const face_sources& sources);

// 401 with the scheme it wants; for reading and for commands alike.
response unauthorized(response refusal);

}  // namespace tarvok::web
