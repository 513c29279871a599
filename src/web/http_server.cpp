#include "web/http_server.h"

#include <microhttpd.h>
#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>

#include "web/security_headers.h"

namespace tarvok::web {
namespace {

int socket_of(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
  return info != nullptr ? info->connect_fd : -1;
}

MHD_Result collect(void* cls, MHD_ValueKind, const char* key, const char* value) {
  static_cast<std::vector<name_value>*>(cls)->emplace_back(key, value != nullptr ? value : "");
  return MHD_YES;
}

request request_of(MHD_Connection* connection, const char* url, const char* method) {
  request r;
  r.method = method;
  r.path = url;
  MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, collect, &r.query);
  MHD_get_connection_values(connection, MHD_HEADER_KIND, collect, &r.headers);
  return r;
}

// The head as it came, near enough: request line and header lines.
std::size_t head_size(const request& r) {
  std::size_t size = r.method.size() + 1 + r.path.size() + 11;
  for (const auto& [k, v] : r.query) size += k.size() + v.size() + 2;
  for (const auto& [k, v] : r.headers) size += k.size() + v.size() + 4;
  return size + 2;
}

// What Content-Length says; the library has refused one that does not read.
std::size_t announced_length(const request& r) {
  const std::optional<std::string_view> text = r.header("Content-Length");
  std::size_t length = 0;
  if (!text) return 0;
  const std::from_chars_result read = std::from_chars(text->data(), text->data() + text->size(), length);
  return read.ec == std::errc::result_out_of_range ? SIZE_MAX : length;
}

void add_headers(MHD_Response* m, const response& r, bool close) {
  if (!r.content_type.empty()) MHD_add_response_header(m, "Content-Type", r.content_type.c_str());
  for (const auto& [name, value] : common_headers) {
    MHD_add_response_header(m, std::string(name).c_str(), std::string(value).c_str());
  }
  for (const auto& [name, value] : r.headers) MHD_add_response_header(m, name.c_str(), value.c_str());
  if (close) MHD_add_response_header(m, "Connection", "close");
}

MHD_Result queue_body(MHD_Connection* connection, const response& r, bool close) {
  MHD_Response* m =
      MHD_create_response_from_buffer(r.body.size(), const_cast<char*>(r.body.data()), MHD_RESPMEM_MUST_COPY);
  if (m == nullptr) return MHD_NO;
  add_headers(m, r, close);
  const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(r.status), m);
  MHD_destroy_response(m);
  return queued;
}

}  // namespace

struct HttpServer::callbacks {
  static void connection_changed(void* cls, MHD_Connection* connection, void**, MHD_ConnectionNotificationCode code) {
    auto* server = static_cast<HttpServer*>(cls);
    const int fd = socket_of(connection);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
      server->watch_.opened(fd, server->clock_.now());
    } else {
      server->watch_.closed(fd);
      ++server->closed_in_run_;
    }
  }

  static void request_done(void* cls, MHD_Connection* connection, void** state, MHD_RequestTerminationCode) {
    auto* server = static_cast<HttpServer*>(cls);
    server->watch_.answered(socket_of(connection), server->clock_.now());
    auto* ex = static_cast<exchange*>(*state);
    if (ex == nullptr) return;
    if (ex->later) ex->later->client_gone = true;
    std::erase_if(server->exchanges_, [ex](const std::unique_ptr<exchange>& held) { return held.get() == ex; });
    *state = nullptr;
  }

  static ssize_t stream_read(void* cls, std::uint64_t, char* out, std::size_t max) {
    auto* s = static_cast<stream_connection*>(cls);
    const std::size_t n = s->body->read(out, max);
    if (n > 0) return static_cast<ssize_t>(n);
    // Nothing to send: out of the library's loop until wake_streams().
    MHD_suspend_connection(s->connection);
    s->suspended = true;
    return 0;
  }

  static void stream_ended(void* cls) {
    auto* s = static_cast<stream_connection*>(cls);
    auto& streams = s->server->streams_;
    std::erase_if(streams, [s](const std::unique_ptr<stream_connection>& held) { return held.get() == s; });
  }

  static MHD_Result queue_stream(HttpServer& server, MHD_Connection* connection, response& r) {
    auto s = std::make_unique<stream_connection>(stream_connection{&server, connection, std::move(r.stream)});
    MHD_Response* m = MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, server.settings_.stream_block, stream_read,
                                                        s.get(), stream_ended);
    if (m == nullptr) return MHD_NO;
    server.streams_.push_back(std::move(s));
    add_headers(m, r, false);
    ::setsockopt(socket_of(connection), SOL_SOCKET, SO_SNDBUF, &server.settings_.stream_send_buffer,
                 sizeof server.settings_.stream_send_buffer);
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(r.status), m);
    MHD_destroy_response(m);
    return queued;
  }

  // The head: refused at once when it cannot be served, answered at once
  // when it has a body nobody reads, else its body (if any) is awaited.
  static MHD_Result begin(HttpServer& server, MHD_Connection* connection, const char* url, const char* method,
                          void** state) {
    server.exchanges_.push_back(std::make_unique<exchange>(exchange{connection, {}, false, nullptr, false}));
    *state = server.exchanges_.back().get();
    if (!server.watch_.served(socket_of(connection))) {
      response busy = error_response(503, "too many connections: try again shortly");
      busy.headers.emplace_back("Retry-After", "5");
      return queue_body(connection, busy, true);
    }
    const request r = request_of(connection, url, method);
    if (head_size(r) > server.settings_.head_limit) {
      const std::string limit = std::to_string(server.settings_.head_limit);
      return queue_body(connection, error_response(431, "the request's head is over " + limit + " bytes"), true);
    }
    if (r.method == "GET" || r.method == "HEAD") return MHD_YES;
    // A route that takes no body (404, 405) is answered and the connection
    // closed rather than its body read.
    if (!server.answer_.takes_body(r)) return queue_body(connection, server.answer_.answer(r), true);
    if (announced_length(r) > server.settings_.body_limit) return queue_body(connection, too_long(server), true);
    return MHD_YES;
  }

  static response too_long(const HttpServer& server) {
    return error_response(413, "the body is over " + std::to_string(server.settings_.body_limit) + " bytes");
  }

  // A piece of the body: kept up to the limit, let go of beyond it.
  static void take_body(HttpServer& server, exchange& ex, const char* data, std::size_t size) {
    if (ex.body_too_long || ex.body.size() + size > server.settings_.body_limit) {
      ex.body_too_long = true;
      ex.body.clear();
      return;
    }
    ex.body.append(data, size);
  }

  // Held until wake_later() finds its response there.
  static MHD_Result hold(HttpServer& server, exchange& ex, std::shared_ptr<later_response> later) {
    if (later->ready) return queue_body(ex.connection, *later->ready, false);
    ex.later = std::move(later);
    server.watch_.awaiting(socket_of(ex.connection));
    MHD_suspend_connection(ex.connection);
    ex.suspended = true;
    return MHD_YES;
  }

  static MHD_Result answer(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*,
                           const char* upload_data, std::size_t* upload_size, void** state) {
    auto& server = *static_cast<HttpServer*>(cls);
    // The library calls at least twice for a request: with its head, and
    // once its body (none for GET) is in. An answer queued at the first call
    // would close the connection, which a GET can keep for the next request.
    if (*state == nullptr) return begin(server, connection, url, method, state);
    exchange& ex = *static_cast<exchange*>(*state);
    if (ex.later) {  // resumed: it has come, or the server is going down
      return ex.later->ready ? queue_body(connection, *ex.later->ready, false) : MHD_NO;
    }
    if (*upload_size != 0) {  // a body on a GET is let go of as it comes; the time limit bounds it
      const std::string_view verb = method;
      if (verb != "GET" && verb != "HEAD") take_body(server, ex, upload_data, *upload_size);
      *upload_size = 0;
      return MHD_YES;
    }
    if (ex.body_too_long) return queue_body(connection, too_long(server), true);
    request r = request_of(connection, url, method);
    r.body = std::move(ex.body);
    response answered = server.answer_.answer(r);
    if (answered.later) return hold(server, ex, std::move(answered.later));
    if (!answered.stream) return queue_body(connection, answered, false);
    if (!server.watch_.streaming(socket_of(connection))) {
      response busy = error_response(503, "too many event streams: try again later");
      busy.headers.emplace_back("Retry-After", "30");
      return queue_body(connection, busy, true);
    }
    return queue_stream(server, connection, answered);
  }
};

HttpServer::HttpServer(const platform::Clock& clock, answerer answer, server_settings settings)
    : clock_(clock), answer_(std::move(answer)), settings_(settings), watch_(settings.rules) {}

std::unique_ptr<HttpServer> HttpServer::start(int listen_fd, bool ipv6, const platform::Clock& clock, answerer answer,
                                              server_settings settings, std::string& error) {
  std::unique_ptr<HttpServer> server(new HttpServer(clock, std::move(answer), settings));
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(settings.rules.time_limit).count();
  // No internal thread: the epoll descriptor and MHD_run() belong to the program's own wait.
  const unsigned flags = MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME | (ipv6 ? MHD_USE_IPv6 : 0);
  server->daemon_ = MHD_start_daemon(
      flags, 0, nullptr, nullptr, callbacks::answer, server.get(), MHD_OPTION_LISTEN_SOCKET, listen_fd,
      MHD_OPTION_CONNECTION_LIMIT,
      static_cast<unsigned>(settings.rules.served + settings.rules.streams + settings.refused_at_once),
      MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(std::max<long long>(1, seconds)),
      MHD_OPTION_CONNECTION_MEMORY_LIMIT, settings.connection_memory, MHD_OPTION_NOTIFY_CONNECTION,
      callbacks::connection_changed, server.get(), MHD_OPTION_NOTIFY_COMPLETED, callbacks::request_done,
      server.get(), MHD_OPTION_END);
  if (server->daemon_ == nullptr) {
    error = "the HTTP library did not start";
    return nullptr;
  }
  server->epoll_fd_ = MHD_get_daemon_info(server->daemon_, MHD_DAEMON_INFO_EPOLL_FD)->epoll_fd;
  return server;
}

HttpServer::~HttpServer() {
  // The listening socket is the caller's to close; a suspended connection
  // must be resumed before the library lets it go.
  MHD_quiesce_daemon(daemon_);
  for (const auto& s : streams_) {
    if (s->suspended) MHD_resume_connection(s->connection);
  }
  for (const auto& ex : exchanges_) {
    if (ex->suspended) MHD_resume_connection(ex->connection);
  }
  MHD_stop_daemon(daemon_);
}

std::optional<platform::Time> HttpServer::due() const {
  if (run_owed_) return platform::Time::min();
  std::optional<platform::Time> due = watch_.next_deadline();
  MHD_UNSIGNED_LONG_LONG ms = 0;
  if (MHD_get_timeout(daemon_, &ms) != MHD_YES) return due;
  // Work waiting now (data read but not yet processed) is due before any
  // time: "now + 0" would lie in the future once the waiter looks again.
  const platform::Time at = ms == 0 ? platform::Time::min() : clock_.now() + std::chrono::milliseconds(ms);
  if (!due || at < *due) due = at;
  return due;
}

void HttpServer::run() {
  run_owed_ = false;
  closed_in_run_ = 0;
  MHD_run(daemon_);
  // A place come free is only offered to a connection waiting in the
  // listening queue by the next run.
  if (closed_in_run_ > 0) MHD_run(daemon_);
  // Shut down, not closed: the library sees the end on its next run and lets the connection go.
  for (const int fd : watch_.take_overdue(clock_.now())) ::shutdown(fd, SHUT_RDWR);
}

void HttpServer::wake_streams() {
  for (const auto& s : streams_) {
    if (!s->suspended) continue;
    s->suspended = false;
    MHD_resume_connection(s->connection);
    run_owed_ = true;
  }
}

void HttpServer::wake_later() {
  for (const auto& ex : exchanges_) {
    if (!ex->suspended || !ex->later->ready) continue;
    ex->suspended = false;
    MHD_resume_connection(ex->connection);
    run_owed_ = true;
  }
}

std::size_t HttpServer::awaiting() const {
  return static_cast<std::size_t>(
      std::count_if(exchanges_.begin(), exchanges_.end(), [](const auto& ex) { return ex->later && !ex->later->ready; }));
}

void HttpServer::keep_streams_alive() {
  for (const auto& s : streams_) s->body->keep_alive();
  wake_streams();
}

}  // namespace tarvok::web
