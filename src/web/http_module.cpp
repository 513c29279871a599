// The module's one entry: built into tarvok-http.so alone, never into the program.
#include "web/http_module.h"

#include "web/web_face.h"

extern "C" __attribute__((visibility("default"))) tarvok::web::face* tarvok_start_http_face(
    std::unique_ptr<tarvok::platform::ListeningSocket>& socket, const tarvok::platform::Clock& clock,
    std::string& error) {
  return tarvok::web::WebFace::start(std::move(socket), clock, error).release();
}
