/*
 * Turns text into a port address by its prefix, and an address back into text for messages. The
 * network forms are split into host and service and checked here; text without a known prefix
 * passes unchecked as a device path.
 */
#include "platform/serial/port_address.h"

#include <algorithm>

namespace tarvok::platform {
namespace {

constexpr std::string_view rfc2217_prefix = "rfc2217://";
constexpr std::string_view tcp_prefix = "tcp:";

bool valid_service(std::string_view digits) {
  // At most five characters, all digits, keep std::stoi from throwing: the worst case is 99999,
  // which the range test then refuses.
  if (digits.empty() || digits.size() > 5) return false;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  const int number = std::stoi(std::string(digits));
  return number >= 1 && number <= 65535;
}

// "HOST:PORT" or "[V6]:PORT" into the address; false when it is not of that form.
bool split_host_port(std::string_view text, port_address& address) {
  // The last colon, since an IPv6 host has its own: "[::1]:4001" gives host "[::1]", stripped
  // below to "::1", and service "4001".
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) return false;
  std::string_view host = text.substr(0, colon);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  const std::string_view service = text.substr(colon + 1);
  if (host.empty() || !valid_service(service)) return false;
  address.host = std::string(host);
  address.service = std::string(service);
  return true;
}

}  // namespace

std::string port_address::name() const {
  if (what == kind::device) return path;
  // A colon in the host means IPv6, so the brackets removed in parsing are put back.
  return (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + service;
}

std::optional<port_address> parse_port_address(std::string_view text, std::string& error) {
  port_address address;
  std::string_view rest;
  if (text.starts_with(rfc2217_prefix)) {
    address.what = port_address::kind::rfc2217;
    rest = text.substr(rfc2217_prefix.size());
    // One trailing slash is dropped here; in the tcp form it fails the digit check.
    if (rest.ends_with('/')) rest.remove_suffix(1);
  } else if (text.starts_with(tcp_prefix)) {
    address.what = port_address::kind::tcp;
    rest = text.substr(tcp_prefix.size());
  } else {
    address.path = std::string(text);
    return address;
  }
  if (!split_host_port(rest, address)) {
    error = "'" + std::string(text) + "' needs a host and a port number from 1 to 65535";
    return std::nullopt;
  }
  return address;
}

}  // namespace tarvok::platform
