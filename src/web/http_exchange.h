// A request as the routes read it and the response they give: plain data,
// free of the HTTP library, so that the routes and their renderers are tested
// without a socket.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvok::web {

using name_value = std::pair<std::string, std::string>;

struct request {
  std::string method;  // "GET", "HEAD", "POST", "DELETE"
  std::string path;    // without the query
  std::vector<name_value> query;    // the arguments after "?", decoded, in order
  std::vector<name_value> headers;  // names as sent
  std::string body;                 // of a route that takes one; at most the server's body limit
  std::vector<std::string> path_values;  // what the route's {} segments matched, in order

  // The first argument of that name (exact), or nothing.
  std::optional<std::string_view> argument(std::string_view name) const;
  // The first header of that name, whatever its case, or nothing.
  std::optional<std::string_view> header(std::string_view name) const;
};

// A body that is never complete (an event stream): the server takes what it
// has and, when it has nothing, waits until it is told there is more.
class stream_body {
 public:
  virtual ~stream_body() = default;
  // Copies at most `max` bytes of what is there now; 0 when nothing is.
  virtual std::size_t read(char* out, std::size_t max) = 0;
  // A comment is owed, so that the connection carries something now and then
  // (proxies drop silent ones, and a client gone away is found).
  virtual void keep_alive() = 0;
};

struct response;

// A response that comes later (a command's, once its device has answered):
// the server holds the connection unanswered, outside the time limit, until
// `ready` is there and the server is woken.
struct later_response {
  std::shared_ptr<response> ready;
  bool client_gone = false;  // the server has let the connection go: nobody waits for it
};

struct response {
  int status = 200;
  std::string content_type;
  std::string body;
  std::vector<name_value> headers;  // beyond Content-Type and the ones every response has
  std::unique_ptr<stream_body> stream;  // instead of the body: an event stream
  std::shared_ptr<later_response> later;  // instead of everything: the response to come
};

// ASCII letters compared without their case, as header names and schemes are.
bool equal_ignoring_case(std::string_view a, std::string_view b);

// text/plain; charset=utf-8, the text ending with a line feed.
response text_response(int status, std::string_view text);
// application/json: {"error": message}.
response error_response(int status, std::string_view message);

}  // namespace tarvok::web
