/*
 * Turns text into a checked address and port, and back into text. parse_listen_address splits off
 * the port, has numeric check the host and port_number the digits, and gives a result only when
 * both pass. Text without a colon is all port, and the host keeps its default.
 */
#include "platform/net/listen_address.h"

#include <arpa/inet.h>

#include <algorithm>

namespace tarvok::platform {
namespace {

std::optional<int> port_number(std::string_view digits) {
  // Five digits at most keep std::stoi within int: "99999" converts and then fails the 65535 test,
  // while "000080" is refused for its length.
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  const int number = std::stoi(std::string(digits));
  if (number > 65535) return std::nullopt;
  return number;
}

bool numeric(const std::string& host, bool ipv6) {
  unsigned char bytes[16];
  return ::inet_pton(ipv6 ? AF_INET6 : AF_INET, host.c_str(), bytes) == 1;
}

}  // namespace

std::string listen_address::name() const {
  return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

std::optional<listen_address> parse_listen_address(std::string_view text, std::string& error) {
  listen_address address;
  std::string_view port = text;
  // The last colon divides: "[::1]:8080" gives "[::1]" and "8080". "::1:8080" gives the host
  // "::1", refused below for its colons without brackets.
  const std::size_t colon = text.rfind(':');
  if (colon != std::string_view::npos) {
    std::string_view host = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
      host = host.substr(1, host.size() - 2);
      address.ipv6 = true;
    } else if (host.find(':') != std::string_view::npos) {
      error = "'" + std::string(text) + "': an IPv6 address goes in brackets, [::1]:8080";
      return std::nullopt;
    }
    address.host = std::string(host);
    // An empty host, as in ":8080", fails here too, and so does a name such as "localhost":
    // inet_pton looks nothing up.
    if (!numeric(address.host, address.ipv6)) {
      error = "'" + std::string(text) + "' needs a numeric address (127.0.0.1, 0.0.0.0, [::1], [::])";
      return std::nullopt;
    }
  }
  const std::optional<int> number = port_number(port);
  if (!number) {
    error = "'" + std::string(text) + "' needs a port number from 0 to 65535";
    return std::nullopt;
  }
  address.port = *number;
  return address;
}

listen_address with_port(listen_address address, int port) {
  address.port = port;
  return address;
}

}  // namespace tarvok::platform
