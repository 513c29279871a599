/*
 * Joins the HTTP server, the routes and the waiting commands in one object that an outer loop
 * drives: it waits on fd() until due(), then calls run(), and view_changed() tells of a new view.
 * start() makes the object and attach() later gives it the sources that answer() hands to the
 * routes.
 */
#include "web/web_face.h"

#include "web/face_routes.h"
#include "web/host_check.h"

namespace tarvok::web {

WebFace::WebFace(std::unique_ptr<platform::ListeningSocket> socket, const platform::Clock& clock)
    : socket_(std::move(socket)), clock_(clock), waits_(clock) {}

std::unique_ptr<WebFace> WebFace::start(std::unique_ptr<platform::ListeningSocket> socket,
                                        const platform::Clock& clock, std::string& error, server_settings settings) {
  std::unique_ptr<WebFace> face(new WebFace(std::move(socket), clock));
  // The server's callbacks keep this address; it stays valid when the unique_ptr is moved to the
  // caller, as the object itself does not move.
  WebFace* raw = face.get();
  face->server_ = HttpServer::start(
      face->socket_->fd(), face->socket_->address().ipv6, clock,
      {[raw](const request& r) { return raw->answer(r); }, [raw](const request& r) { return raw->takes_body(r); }},
      settings, error);
  if (!face->server_) return nullptr;
  return face;
}

void WebFace::attach(face_sources sources) {
  sources.waits = &waits_;
  sources_.emplace(std::move(sources));
}

response WebFace::answer(const request& r) const {
  // Checked first, so a wrong host gets 403 even before attach().
  if (!host_allowed(r.header("Host"), address())) {
    return error_response(403, "this face answers to the loopback address's names only (localhost, 127.0.0.1)");
  }
  if (!sources_) return error_response(503, "starting");
  return route_request(face_routes(), r, *sources_);
}

// A command's body is read only where the host is one the face answers.
bool WebFace::takes_body(const request& r) const {
  return sources_ && host_allowed(r.header("Host"), address()) && web::takes_body(face_routes(), r.method, r.path);
}

// The earliest of the server's time, the keep-alive and the next command deadline; empty when
// there is none.
std::optional<platform::Time> WebFace::due() const {
  std::optional<platform::Time> due = server_->due();
  if (keep_alive_at_ && (!due || *keep_alive_at_ < *due)) due = keep_alive_at_;
  if (const auto give_up = waits_.next_deadline(); give_up && (!due || *give_up < *due)) due = give_up;
  return due;
}

void WebFace::run() {
  if (waits_.give_up_overdue()) server_->wake_later();
  server_->run();
  const platform::Time now = clock_.now();
  if (server_->streams() == 0) {
    // Without streams the timer is dropped, or due() would go on returning a time already past.
    keep_alive_at_.reset();
  } else if (!keep_alive_at_) {
    keep_alive_at_ = now + keep_alive_period;
  } else if (*keep_alive_at_ <= now) {
    // The next period counts from now, not from the missed time: due at 40 s but run at 41 s, the
    // next is at 71 s.
    server_->keep_streams_alive();
    keep_alive_at_ = now + keep_alive_period;
  }
}

void WebFace::view_changed() {
  if (sources_ && sources_->desk.take_result && waits_.take_results(sources_->desk.take_result)) server_->wake_later();
  server_->wake_streams();
}

}  // namespace tarvok::web
