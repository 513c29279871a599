// Routes: a table of method, path and handler. Only the paths of the table
// exist (404 for any other; nothing is ever looked up in the file system);
// a path with other methods gives 405 and the ones it has. HEAD is GET
// without the body. A route for another method (POST) is one more row.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "web/face_sources.h"
#include "web/http_exchange.h"

namespace tarvok::web {

using route_handler = response (*)(const request&, const face_sources&);

struct route {
  std::string_view method;  // "GET" answers HEAD too
  std::string_view path;    // exact
  route_handler handle;
};

struct route_match {
  const route* found = nullptr;  // null: none for this method
  std::string allowed;           // the path's methods ("GET, HEAD"); empty: no such path
};

route_match match_route(std::span<const route> table, std::string_view method, std::string_view path);
response route_request(std::span<const route> table, const request& r, const face_sources& sources);

}  // namespace tarvok::web
