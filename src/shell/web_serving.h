// The HTTP face on the running program: served from the program's own wait
// (its descriptor and deadline beside the serial port's), its event streams
// told whenever the view changes, its sources the session's view, events,
// fault history and exposition.
#pragma once

#include <memory>
#include <string>

#include "platform/net/listening_socket.h"
#include "platform/time/poll_waiter.h"
#include "run/session.h"
#include "web/web_face.h"

namespace tarvok::shell {

// Null and the reason when the library does not start.
std::unique_ptr<web::WebFace> start_web_face(std::unique_ptr<platform::ListeningSocket> socket,
                                             const platform::Clock& clock, platform::PollWaiter& waiter,
                                             std::string& error, web::server_settings settings = {});
// The session's parts to serve, `installation` the label of /metrics; the
// face among the view's watchers and the faces the start line names.
void attach_web_face(web::WebFace& face, run::session& m, std::string installation);

}  // namespace tarvok::shell
