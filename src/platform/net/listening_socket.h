// A TCP socket listening on a listen_address, opened before anything else
// starts, so that a port already in use ends the program with the reason.
#pragma once

#include <memory>
#include <string>

#include "platform/net/listen_address.h"

namespace tarvok::platform {

class ListeningSocket {
 public:
  // Null and the reason in `error` ("127.0.0.1:8080: Address already in use").
  static std::unique_ptr<ListeningSocket> open(const listen_address& address, std::string& error);
  ~ListeningSocket();
  ListeningSocket(const ListeningSocket&) = delete;
  ListeningSocket& operator=(const ListeningSocket&) = delete;

  int fd() const { return fd_; }
  // Where it listens, with the port the kernel chose when 0 was asked for.
  const listen_address& address() const { return address_; }

 private:
  ListeningSocket(int fd, listen_address address) : fd_(fd), address_(std::move(address)) {}
  int fd_;
  listen_address address_;
};

}  // namespace tarvok::platform
