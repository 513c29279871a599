// The HTTP library (libmicrohttpd) on the program's own wait: it keeps its
// connections in one epoll descriptor, which the waiter polls beside the
// serial port, and says when it must run at the latest. Nothing here blocks:
// a request is answered within the wake that brought it, an event stream
// with nothing to send is suspended until it is woken, and so is a request
// whose response comes later (a command waiting for its device).
//
// Only the requests the face says take a body have it read, up to
// `body_limit` bytes: one announced longer is refused at once (413), one
// that turns out longer is let go of as it comes and refused at its end.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/time/clock.h"
#include "web/connection_watch.h"
#include "web/http_exchange.h"

struct MHD_Daemon;
struct MHD_Connection;

namespace tarvok::web {

struct server_settings {
  connection_rules rules;           // requests and streams served at once, time limit of a request
  std::size_t refused_at_once = 16;  // answered 503 beyond the served; more still are closed unanswered
  std::size_t head_limit = 8192;     // request line and headers, in bytes: 431 beyond
  // The library's memory for one connection: an 8 KiB head of a hundred
  // headers fits; an event stream keeps about this much while it stays.
  std::size_t connection_memory = 16384;
  std::size_t stream_block = 2048;   // what an event stream hands the library at a time
  // An event stream's socket buffer: a client that stops reading fills it
  // soon, and is then dropped at the time limit like any other stalled client.
  int stream_send_buffer = 4096;
  std::size_t body_limit = 4096;     // a request's body, in bytes: 413 beyond
};

class HttpServer {
 public:
  struct answerer {
    std::function<response(const request&)> answer;
    // Its body is read (and handed to answer) before it is answered; any
    // other request but GET and HEAD is answered at once, its body unread.
    std::function<bool(const request&)> takes_body;
  };

  // Serves on a listening socket that stays the caller's. Null and the reason
  // when the library does not start.
  static std::unique_ptr<HttpServer> start(int listen_fd, bool ipv6, const platform::Clock& clock, answerer answer,
                                           server_settings settings, std::string& error);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // The one descriptor to poll for reading.
  int fd() const { return epoll_fd_; }
  // When run() is due at the latest, readable or not; none while nothing waits on time.
  std::optional<platform::Time> due() const;
  // Serves what is ready: new connections, requests, answers, time-outs.
  void run();
  // The event streams have more to send.
  void wake_streams();
  // Each event stream owes a comment, and is woken for it.
  void keep_streams_alive();
  // The responses that came later and are ready go out.
  void wake_later();
  std::size_t streams() const { return streams_.size(); }
  std::size_t awaiting() const;  // requests whose response comes later
  std::size_t connections() const { return watch_.open(); }

 private:
  struct callbacks;
  // One request on its connection, from its head to its end.
  struct exchange {
    MHD_Connection* connection;
    std::string body;
    bool body_too_long = false;
    std::shared_ptr<later_response> later;  // its response, to come
    bool suspended = false;
  };
  struct stream_connection {
    HttpServer* server;
    MHD_Connection* connection;
    std::unique_ptr<stream_body> body;
    bool suspended = false;
  };

  HttpServer(const platform::Clock& clock, answerer answer, server_settings settings);

  const platform::Clock& clock_;
  answerer answer_;
  server_settings settings_;
  connection_watch watch_;
  bool run_owed_ = false;       // streams woken: the library must run before the next sleep
  std::size_t closed_in_run_ = 0;
  MHD_Daemon* daemon_ = nullptr;
  int epoll_fd_ = -1;
  std::vector<std::unique_ptr<stream_connection>> streams_;
  std::vector<std::unique_ptr<exchange>> exchanges_;  // one per connection at most
};

}  // namespace tarvok::web
