// The HTTP face as the program holds it. The face lives in a module of its
// own, so that libmicrohttpd and what it brings (GnuTLS and its libraries)
// are mapped only into a program started with --http: the program opens the
// module by name and starts the face with the one function it exports.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/net/listening_socket.h"
#include "platform/time/clock.h"
#include "web/face_sources.h"

namespace tarvok::web {

class face {
 public:
  virtual ~face() = default;
  // Until then every request is answered 503.
  virtual void attach(face_sources sources) = 0;
  // For the program's wait: the descriptor, the next deadline, what to do
  // when either comes.
  virtual int fd() const = 0;
  virtual std::optional<platform::Time> due() const = 0;
  virtual void run() = 0;
  // The view's watcher: the event streams have more to send, and commands may have their results.
  virtual void view_changed() = 0;
  virtual const platform::listen_address& address() const = 0;
};

inline constexpr const char* module_file = "tarvok-http.so";
inline constexpr const char* start_face_symbol = "tarvok_start_http_face";
// What the module exports under start_face_symbol: the face serving on the
// socket (taken from `socket`), the caller's; null and why in `error`.
using start_face_function = face* (*)(std::unique_ptr<platform::ListeningSocket>& socket,
                                      const platform::Clock& clock, std::string& error);

}  // namespace tarvok::web
