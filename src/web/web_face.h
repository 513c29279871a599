// The HTTP face: the routes served by the library on the program's wait,
// the event streams pushed when the view changes, a keep-alive comment on
// one shared timer while any stream is open, and the replies to commands
// held until the view's change brings their results.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/listening_socket.h"
#include "platform/time/clock.h"
#include "web/command_waits.h"
#include "web/face_sources.h"
#include "web/http_module.h"
#include "web/http_server.h"

namespace tarvok::web {

inline constexpr platform::Time keep_alive_period = std::chrono::seconds(30);

class WebFace final : public face {
 public:
  // Serves on the socket; until attach() every request is answered 503.
  static std::unique_ptr<WebFace> start(std::unique_ptr<platform::ListeningSocket> socket,
                                        const platform::Clock& clock, std::string& error,
                                        server_settings settings = {});
  void attach(face_sources sources) override;

  int fd() const override { return server_->fd(); }
  std::optional<platform::Time> due() const override;
  // When the descriptor is readable or due() has come.
  void run() override;
  // The view's watcher: the event streams have more to send, and commands may have their results.
  void view_changed() override;

  const platform::listen_address& address() const override { return socket_->address(); }
  const HttpServer& server() const { return *server_; }
  const command_waits& waits() const { return waits_; }

 private:
  WebFace(std::unique_ptr<platform::ListeningSocket> socket, const platform::Clock& clock);
  response answer(const request& r) const;
  bool takes_body(const request& r) const;

  std::unique_ptr<platform::ListeningSocket> socket_;  // outlives the server, which serves on it
  const platform::Clock& clock_;
  command_waits waits_;
  std::optional<face_sources> sources_;
  std::unique_ptr<HttpServer> server_;
  std::optional<platform::Time> keep_alive_at_;  // while any stream is open
};

}  // namespace tarvok::web
