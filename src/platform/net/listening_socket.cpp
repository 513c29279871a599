/*
 * Opens a non-blocking TCP socket, binds it, starts listening and reads back the port in use.
 * ListeningSocket::open takes these steps in order and builds the object only after bind and
 * listen succeed, so an instance owns a listening descriptor until its destructor closes it. When
 * either fails, open closes the descriptor itself.
 */
#include "platform/net/listening_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tarvok::platform {
namespace {

constexpr int backlog = 64;

// The storage is large and aligned enough for both families; length tells bind how much of it the
// chosen one uses.
struct socket_address {
  sockaddr_storage storage{};
  socklen_t length = 0;
};

socket_address socket_address_of(const listen_address& address) {
  socket_address s;
  if (address.ipv6) {
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&s.storage);
    in6->sin6_family = AF_INET6;
    // The port goes in network byte order. The cast keeps its value only from 0 to 65535, the
    // range parse_listen_address lets through.
    in6->sin6_port = htons(static_cast<std::uint16_t>(address.port));
    ::inet_pton(AF_INET6, address.host.c_str(), &in6->sin6_addr);
    s.length = sizeof(sockaddr_in6);
  } else {
    auto* in4 = reinterpret_cast<sockaddr_in*>(&s.storage);
    in4->sin_family = AF_INET;
    in4->sin_port = htons(static_cast<std::uint16_t>(address.port));
    ::inet_pton(AF_INET, address.host.c_str(), &in4->sin_addr);
    s.length = sizeof(sockaddr_in);
  }
  return s;
}

// The port the socket is bound to, in host byte order, or 0 when the kernel does not tell; the
// family stored by getsockname decides which structure is read.
int bound_port(int fd) {
  sockaddr_storage storage{};
  socklen_t length = sizeof storage;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length) != 0) return 0;
  if (storage.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port);
  return ntohs(reinterpret_cast<sockaddr_in*>(&storage)->sin_port);
}

}  // namespace

std::unique_ptr<ListeningSocket> ListeningSocket::open(const listen_address& address, std::string& error) {
  const int fd = ::socket(address.ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = address.name() + ": " + std::strerror(errno);
    return nullptr;
  }
  // A restart finds its port free while the last run's connections linger in
  // TIME_WAIT; a program still listening there keeps it all the same.
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  // [::] means IPv6 only: 0.0.0.0 is its own address, given on its own.
  if (address.ipv6) ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
  const socket_address s = socket_address_of(address);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&s.storage), s.length) != 0 || ::listen(fd, backlog) != 0) {
    // errno is read before the close, which could overwrite it.
    error = address.name() + ": " + std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  // Asked for only after bind: when port 0 was given, the kernel has chosen by then, and address()
  // reports that choice.
  return std::unique_ptr<ListeningSocket>(new ListeningSocket(fd, with_port(address, bound_port(fd))));
}

ListeningSocket::~ListeningSocket() { ::close(fd_); }

}  // namespace tarvok::platform
