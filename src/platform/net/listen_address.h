// What --http names: the address and TCP port the HTTP face listens on,
// "PORT", "ADDR:PORT" or "[V6ADDR]:PORT". Only the loopback address unless
// another is given.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvok::platform {

struct listen_address {
  std::string host = "127.0.0.1";  // numeric; without the brackets of an IPv6 address
  int port = 0;                    // 0: any free port, which the socket then tells
  bool ipv6 = false;

  // "127.0.0.1:8080", "[::1]:8080": as a URL writes it.
  std::string name() const;
};

// Empty and a reason in `error` when the text is none of the three forms, the
// address is not numeric or the port is out of 0 to 65535.
std::optional<listen_address> parse_listen_address(std::string_view text, std::string& error);

// The same address with another port (the one the kernel chose for port 0).
listen_address with_port(listen_address address, int port);

}  // namespace tarvok::platform
