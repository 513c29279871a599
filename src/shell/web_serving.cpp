#include "shell/web_serving.h"

#include <poll.h>

#include "shell/metrics_writing.h"

namespace tarvok::shell {

std::unique_ptr<web::WebFace> start_web_face(std::unique_ptr<platform::ListeningSocket> socket,
                                             const platform::Clock& clock, platform::PollWaiter& waiter,
                                             std::string& error, web::server_settings settings) {
  std::unique_ptr<web::WebFace> face = web::WebFace::start(std::move(socket), clock, error, settings);
  if (!face) return nullptr;
  web::WebFace* served = face.get();
  waiter.add_source(served->fd(), [] { return short{POLLIN}; }, [served](short) { served->run(); });
  waiter.add_deadline([served] { return served->due(); }, [served] { served->run(); });
  return face;
}

void attach_web_face(web::WebFace& face, run::session& m, std::string installation) {
  face.attach({{m.view, m.events, m.history.faults},
               [&m, installation = std::move(installation)] { return exposition_now(m, installation); }});
  m.platform.view_watchers.push_back([&face] { face.view_changed(); });
  // The start line names it, with the port the kernel chose for port 0.
  m.platform.faces.push_back({"http", face.address().name()});
}

}  // namespace tarvok::shell
