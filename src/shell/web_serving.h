// The HTTP face on the running program: served from the program's own wait
// (its descriptor and deadline beside the serial port's), its event streams
// and its waiting commands told whenever the view changes, its sources the
// session's view, events, fault history, exposition and audit trail, its
// commands the ones the terminal's pages make.
#pragma once

#include <memory>
#include <string>

#include "platform/net/listening_socket.h"
#include "platform/time/poll_waiter.h"
#include "run/session.h"
#include "web/face_sources.h"
#include "web/web_face.h"

namespace tarvok::shell {

// Null and the reason when the library does not start.
std::unique_ptr<web::WebFace> start_web_face(std::unique_ptr<platform::ListeningSocket> socket,
                                             const platform::Clock& clock, platform::PollWaiter& waiter,
                                             std::string& error, web::server_settings settings = {});
// The session's parts to serve, `installation` the label of /metrics,
// `access` who may read and act; the face among the view's watchers and the
// faces the start line names.
void attach_web_face(web::WebFace& face, run::session& m, std::string installation, web::access_rules access);

// What the face reads and does of the session (attach_web_face's sources).
web::face_sources web_sources(run::session& m, std::string installation, web::access_rules access);

}  // namespace tarvok::shell
