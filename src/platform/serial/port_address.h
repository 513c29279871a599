// What --port names: a serial device, or a port on a terminal server reached over TCP,
// either with the telnet COM port control of RFC 2217 or as a raw byte stream.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvok::platform {

struct port_address {
  enum class kind { device, rfc2217, tcp } what = kind::device;
  std::string path;     // kind::device
  std::string host;     // the others; without the brackets of an IPv6 address
  std::string service;  // the TCP port, digits

  // How messages name the port: the path, or "HOST:PORT".
  std::string name() const;
};

// "rfc2217://HOST:PORT", "tcp:HOST:PORT" ("[::1]" for an IPv6 host), or a device path.
// Empty and a reason in `error` for a network form without host or with a bad port.
std::optional<port_address> parse_port_address(std::string_view text, std::string& error);

}  // namespace tarvok::platform
