// The HTTP face on the running program: served from the program's own wait
// (its descriptor and deadline beside the serial port's), its event streams
// and its waiting commands told whenever the view changes, its sources the
// session's view, events, fault history, exposition and audit trail, its
// commands the ones the terminal's pages make.
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "platform/net/listening_socket.h"
#include "platform/time/poll_waiter.h"
#include "run/session.h"
#include "web/face_sources.h"
#include "web/http_module.h"

namespace tarvok::shell {

// The face's module, loaded at the start: one that cannot be loaded ends
// the start, as a bad option does.
std::variant<web::start_face_function, std::string> load_http_module();
// The face served from the program's wait: its descriptor and its deadline.
void serve_on_wait(web::face& face, platform::PollWaiter& waiter);
// The session's parts to serve, `installation` the label of /metrics,
// `access` who may read and act; the face among the view's watchers and the
// faces the start line names.
void attach_web_face(web::face& face, run::session& m, std::string installation, web::access_rules access);

// What the face reads and does of the session (attach_web_face's sources).
web::face_sources web_sources(run::session& m, std::string installation, web::access_rules access);

}  // namespace tarvok::shell
