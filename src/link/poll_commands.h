// The queries of the poll rotation, by request type.
#pragma once

#include <optional>
#include <string_view>

namespace tarvok::shell {
struct monitor;
}

namespace tarvok::link {

struct request_info {
  int request_type;
  int unit;                  // 0 switch unit, 1 unit A, 2 unit B
  std::string_view command;  // mnemonic, "_" and carriage return
  bool long_timeout;
};

std::optional<request_info> find_request(int request_type);
// Sets `request_type`, builds the query's frame for its device and sends it.
void send_request(shell::monitor& m, int request_type);

}  // namespace tarvok::link
