#include "web/host_check.h"

namespace tarvok::web {
namespace {

bool loopback(std::string_view host, bool ipv6) {
  return ipv6 ? host == "::1" : host.starts_with("127.");
}

// "name:port", "[v6]:port" or a name alone, without the port.
std::string_view name_of(std::string_view host) {
  if (host.starts_with('[')) {
    const std::size_t end = host.find(']');
    return end == std::string_view::npos ? host : host.substr(1, end - 1);
  }
  return host.substr(0, host.find(':'));
}

bool loopback_name(std::string_view name) {
  if (name == "localhost" || name == "::1") return true;
  if (!name.starts_with("127.")) return false;
  for (const char c : name) {
    if (c != '.' && (c < '0' || c > '9')) return false;
  }
  return true;
}

}  // namespace

bool host_allowed(std::optional<std::string_view> host, const platform::listen_address& listening) {
  if (!loopback(listening.host, listening.ipv6)) return true;
  // HTTP/1.0 may leave it out; a browser, which rebinding needs, never does.
  if (!host) return true;
  return loopback_name(name_of(*host));
}

}  // namespace tarvok::web
